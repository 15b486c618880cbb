// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's writers. The table's frequencies carry as many decimals as the spacing of the
// points needs, so that neighbouring rows never read the same.
#include "output/sweep_writers.h"

#include <algorithm>
#include <cmath>

#include "output/aligned_table.h"
#include "output/bandwidth_json.h"
#include "output/csv_writer.h"
#include "output/number_text.h"
#include "output/points_json.h"
#include "output/record.h"
#include "output/table_writer.h"

namespace peldor::output {

namespace {

std::vector<Record> records(std::span<const circuit::Analysis> points) {
  std::vector<Record> all;
  all.reserve(points.size());
  for (const circuit::Analysis& point : points) all.push_back(analysisRecord(point));
  return all;
}

}  // namespace

int frequencyDecimals(std::span<const circuit::Analysis> points) {
  double spacing = INFINITY;
  for (std::size_t i = 1; i < points.size(); ++i) {
    spacing = std::min(spacing,
                       points[i].conditions.frequencyMhz - points[i - 1].conditions.frequencyMhz);
  }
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
    text += " (" + significantText(1000 * (*band->highMhz - *band->lowMhz), 4) + " kHz wide)";
  }
  return text;
}

void writeSweepTable(std::ostream& out, std::span<const circuit::Analysis> points,
                     const circuit::SweepBands& bands, bool loadPerPoint,
                     const std::vector<std::string>& leadLines) {
  for (const std::string& line : leadLines) out << line << "\n";
  out << "\n";
  const int decimals = frequencyDecimals(points);
  AlignedTable table;
  std::vector<std::string> heading = {"f (MHz)"};
  if (loadPerPoint) heading.push_back("Load (ohm)");
  for (const char* name :
       {"Zin (ohm)", "SWR", "Eff (%)", "Loss (dB)", "C1 Vpk (V)", "L Vpk (V)", "C2 Vpk (V)"}) {
    heading.push_back(name);
  }
  table.addRow(heading);
  for (const circuit::Analysis& point : points) {
    std::vector<std::string> row = {fixedText(point.conditions.frequencyMhz, decimals)};
    if (loadPerPoint) row.push_back(impedanceText(point.conditions.loadOhm, 2));
    row.push_back(impedanceText(point.zinOhm, 2));
    row.push_back(fixedFigure(point.swr, 3));
    row.push_back(fixedFigure(100 * point.efficiency, 2));
    row.push_back(fixedFigure(point.lossDb, 2));
    for (const circuit::PartFigures* part : {&point.c1, &point.l, &point.c2}) {
      row.push_back(significantFigure(part->vPeakV, 4));
    }
    table.addRow(std::move(row));
  }
  table.write(out);
  if (!std::all_of(points.begin(), points.end(), circuit::acceptsPower)) {
    out << "\nWhere a row reads undefined, no power can enter the input (Re Zin is 0: a lossless\n"
           "network into a pure reactance).\n";
  }

  writeSweepBandLines(out, points, bands, decimals);
}

void writeSweepBandLines(std::ostream& out, std::span<const circuit::Analysis> points,
                         const circuit::SweepBands& bands, int decimals) {
  const auto least = std::min_element(
      points.begin(), points.end(),
      [](const circuit::Analysis& a, const circuit::Analysis& b) { return a.swr < b.swr; });
  out << "\nLeast SWR " << fixedFigure(least->swr, 3) << " at "
      << fixedText(least->conditions.frequencyMhz, decimals) << " MHz\n";
  out << "SWR under 1.5 " << bandText(bands.swr15, decimals) << "\n";
  out << "SWR under 2   " << bandText(bands.swr2, decimals) << "\n";
}

void writeSweepCsv(std::ostream& out, std::span<const circuit::Analysis> points) {
  writeCsv(out, records(points));
}

void writeSweepJson(std::ostream& out, std::span<const circuit::Analysis> points,
                    const circuit::SweepBands& bands) {
  writePointsArray(out, records(points));
  writeBandwidthMember(out, bands);
  out << "\n}\n";
}

}  // namespace peldor::output
