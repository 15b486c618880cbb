// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's results as a table (a row per point, then the SWR bands), CSV (the analysis columns,
// a row per point) and JSON (the analysis objects under "points", then "bandwidth"). Each is
// written in parts, so that the rows go out as they are computed: what comes before the rows,
// the rows of a run of points, and what comes after them.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/sweep.h"
#include "output/power_record.h"
#include "output/table_columns.h"

namespace peldor::output {

// The decimals of the table's frequencies for the least spacing between neighbouring points,
// so that neighbouring rows never read the same.
int sweepFrequencyDecimals(double leastSpacingMhz);

// The table: lead lines and a blank line (appendLeadLines); the heading; a row per point; then the
// summary. The rows are measured (TableMeasure) before any is written, so that the columns line up.
// `loadPerPoint` adds a load column, for loads that change along the sweep (from a file). At a
// glance: the frequency, the SWR, the loss and the capacitors' peak voltages; all columns add
// Zin, the efficiency and the coil's voltage.
std::vector<std::string> sweepTableHeading(bool loadPerPoint, TableColumns columns);
std::vector<std::string> sweepTableRow(const circuit::Analysis& point, int decimals,
                                       bool loadPerPoint, TableColumns columns);

struct SweepSummary {
  bool allAcceptPower = true;
  double leastSwr = 0;
  double leastSwrMhz = 0;
  circuit::SweepBands bands;
};
void appendSweepTableEnd(std::string& out, const SweepSummary& summary, int decimals);

// CSV: a row per point, after the header line (from the first point's record) when `header`.
void appendSweepCsvRows(std::string& out, std::span<const circuit::Analysis> points, bool header,
                        const PowerFacts& facts = {});

// JSON: the points array's opening, the points from number `first` on, and the end.
void appendSweepJsonStart(std::string& out);
void appendSweepJsonPoints(std::string& out, std::span<const circuit::Analysis> points,
                           std::size_t first, const PowerFacts& facts = {});
void appendSweepJsonEnd(std::string& out, std::size_t count, const circuit::SweepBands& bands);

// "from 3.5812 to 3.6451 MHz (63.9 kHz wide)", "from beyond the sweep to 3.6451 MHz", "nowhere in
// the sweep", "across the whole sweep, both edges beyond it".
std::string bandText(const std::optional<circuit::SwrEdges>& band, int decimals);

}  // namespace peldor::output
