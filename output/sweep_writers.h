// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's results as a table (a row per point, then the SWR bands), CSV (the analysis columns,
// a row per point) and JSON (the analysis objects under "points", then "bandwidth").
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/sweep.h"

namespace peldor::output {

// `loadPerPoint` adds a load column, for loads that change along the sweep (from a file).
void writeSweepTable(std::ostream& out, std::span<const circuit::Analysis> points,
                     const circuit::SweepBands& bands, bool loadPerPoint,
                     const std::vector<std::string>& leadLines);
// The table's closing lines: the least SWR and where, and the SWR 1.5 and 2 bands.
void writeSweepBandLines(std::ostream& out, std::span<const circuit::Analysis> points,
                         const circuit::SweepBands& bands, int decimals);
void writeSweepCsv(std::ostream& out, std::span<const circuit::Analysis> points);
void writeSweepJson(std::ostream& out, std::span<const circuit::Analysis> points,
                    const circuit::SweepBands& bands);

// The decimals a frequency column needs so that neighbouring points never read the same.
int frequencyDecimals(std::span<const circuit::Analysis> points);

// "from 3.5812 to 3.6451 MHz (63.9 kHz wide)", "from beyond the sweep to 3.6451 MHz", "nowhere in
// the sweep", "across the whole sweep, both edges beyond it".
std::string bandText(const std::optional<circuit::SwrEdges>& band, int decimals);

}  // namespace peldor::output
