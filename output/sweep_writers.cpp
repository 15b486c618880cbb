// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's writers.
#include "output/sweep_writers.h"

#include <algorithm>
#include <cmath>

#include "output/bandwidth_json.h"
#include "output/csv_writer.h"
#include "output/number_text.h"
#include "output/points_json.h"
#include "output/record.h"
#include "output/table_writer.h"

namespace peldor::output {

namespace {}  // namespace

int sweepFrequencyDecimals(double spacing) {
  if (!std::isfinite(spacing) || spacing <= 0) return 3;
  return std::clamp(static_cast<int>(std::ceil(-std::log10(spacing))) + 1, 3, 9);
}

std::string bandText(const std::optional<circuit::SwrEdges>& band, int decimals) {
  if (!band) return "nowhere in the sweep";
  if (!band->lowMhz && !band->highMhz) return "across the whole sweep, both edges beyond it";
  const std::string low = band->lowMhz ? fixedText(*band->lowMhz, decimals) : "beyond the sweep";
  const std::string high = band->highMhz ? fixedText(*band->highMhz, decimals) : "beyond the sweep";
  std::string text = "from " + low + " to " + high;
  if (band->highMhz) text += " MHz";
  if (band->lowMhz && band->highMhz) {
    // The width needs both edges and comes from the unrounded values: 3.6451 - 3.5812 = 0.0639
    // MHz, times 1000 is 63.9 kHz.
    text += " (" + significantText(1000 * (*band->highMhz - *band->lowMhz), 4) + " kHz wide)";
  }
  return text;
}

std::vector<std::string> sweepTableHeading(bool loadPerPoint, TableColumns columns) {
  const bool all = columns == TableColumns::All;
  std::vector<std::string> heading = {"f (MHz)"};
  if (loadPerPoint) heading.push_back("Load (ohm)");
  if (all) heading.push_back("Zin (ohm)");
  heading.push_back("SWR");
  if (all) heading.push_back("Eff (%)");
  heading.push_back("Loss (dB)");
  heading.push_back("C1 Vpk (V)");
  if (all) heading.push_back("L Vpk (V)");
  heading.push_back("C2 Vpk (V)");
  return heading;
}

std::vector<std::string> sweepTableRow(const circuit::Analysis& point, int decimals,
                                       bool loadPerPoint, TableColumns columns) {
  const bool all = columns == TableColumns::All;
  std::vector<std::string> row = {fixedText(point.conditions.frequencyMhz, decimals)};
  if (loadPerPoint) row.push_back(impedanceText(point.conditions.loadOhm, 2));
  if (all) row.push_back(impedanceText(point.zinOhm, 2));
  row.push_back(fixedFigure(point.swr, 3));
  if (all) row.push_back(fixedFigure(100 * point.efficiency, 2));
  row.push_back(fixedFigure(point.lossDb, 2));
  row.push_back(significantFigure(point.c1.vPeakV, 4));
  if (all) row.push_back(significantFigure(point.l.vPeakV, 4));
  row.push_back(significantFigure(point.c2.vPeakV, 4));
  return row;
}

void appendSweepTableEnd(std::string& out, const SweepSummary& summary, int decimals) {
  if (!summary.allAcceptPower) {
    out +=
        "\nWhere a row reads undefined, no power can enter the input (Re Zin is 0: a lossless\n"
        "network into a pure reactance).\n";
  }
  out += "\nLeast SWR " + fixedFigure(summary.leastSwr, 3) + " at " +
         fixedText(summary.leastSwrMhz, decimals) + " MHz\n";
  out += "SWR under 1.5 " + bandText(summary.bands.swr15, decimals) + "\n";
  out += "SWR under 2   " + bandText(summary.bands.swr2, decimals) + "\n";
}

void appendSweepCsvRows(std::string& out, std::span<const circuit::Analysis> points, bool header,
                        const PowerFacts& facts) {
  if (header && !points.empty()) appendCsvHeader(out, poweredAnalysisRecord(points.front(), facts));
  for (const circuit::Analysis& point : points)
    appendCsvRow(out, poweredAnalysisRecord(point, facts));
}

void appendSweepJsonStart(std::string& out) {
  appendPointsStart(out);
}

void appendSweepJsonPoints(std::string& out, std::span<const circuit::Analysis> points,
                           std::size_t first, const PowerFacts& facts) {
  for (std::size_t i = 0; i < points.size(); ++i)
    appendPoint(out, poweredAnalysisRecord(points[i], facts), first + i);
}

void appendSweepJsonEnd(std::string& out, std::size_t count, const circuit::SweepBands& bands) {
  appendPointsEnd(out, count);
  appendBandwidthMember(out, bands);
  out += "\n}\n";
}

}  // namespace peldor::output
