// SPDX-License-Identifier: GPL-3.0-or-later
// The station tables. The antenna is the load a ham gave; the tuner's own load, the line's input,
// is in the JSON and CSV (line.z_tuner).
#include "output/station_writers.h"

#include <numbers>

#include "output/aligned_table.h"
#include "output/coverage_writers.h"
#include "output/number_text.h"
#include "output/sweep_writers.h"
#include "output/table_writer.h"

namespace peldor::output {

void writeStationSweepTable(std::ostream& out, std::span<const circuit::Analysis> points,
                            std::span<const circuit::StationResult> stations,
                            const circuit::SweepBands& bands, bool loadPerPoint,
                            const std::vector<std::string>& leadLines, TableColumns columns) {
  const bool all = columns == TableColumns::All;
  for (const std::string& line : fittedLines(leadLines, columns)) out << line << "\n";
  out << "\n";
  const int decimals = frequencyDecimals(points);
  AlignedTable table;
  std::vector<std::string> heading = {"f (MHz)"};
  if (loadPerPoint) heading.push_back("Antenna (ohm)");
  if (all) heading.push_back("Line in (ohm)");
  for (const char* name : {"SWR", "Tuner (dB)", "Line (dB)", "Total (dB)"}) heading.push_back(name);
  if (all) {
    heading.push_back("Antenna (W)");
    heading.push_back("Line Vpk (V)");
  }
  table.addRow(heading);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const circuit::Analysis& point = points[i];
    const circuit::StationResult& s = stations[i];
    std::vector<std::string> row = {fixedText(point.conditions.frequencyMhz, decimals)};
    if (loadPerPoint) row.push_back(impedanceText(s.antennaOhm, 2));
    if (all) row.push_back(impedanceText(point.conditions.loadOhm, 2));
    row.push_back(fixedFigure(point.swr, 3));
    row.push_back(fixedFigure(s.station.tunerLossDb, 2));
    row.push_back(fixedFigure(s.station.lineLossDb, 2));
    row.push_back(fixedFigure(s.station.totalLossDb, 2));
    if (all) {
      row.push_back(significantFigure(s.station.antennaW, 4));
      row.push_back(significantFigure(std::numbers::sqrt2 * s.line.vMax.rms, 4));
    }
    table.addRow(std::move(row));
  }
  table.write(out, 0, columnGap(columns));
  writeSweepBandLines(out, points, bands, decimals);
}

void writeStationCoverageTable(std::ostream& out, std::span<const circuit::TuneResult> results,
                               std::span<const circuit::StationResult> stations,
                               bool frequencyPerLoad, const std::vector<std::string>& leadLines,
                               TableColumns columns) {
  const bool all = columns == TableColumns::All;
  for (const std::string& line : fittedLines(leadLines, columns)) out << line << "\n";
  out << "\n";
  AlignedTable table;
  std::vector<std::string> heading;
  if (all || !frequencyPerLoad) heading.push_back("#");
  if (frequencyPerLoad) heading.push_back("f (MHz)");
  for (const char* name : {"Antenna (ohm)", "Matched", "C1 (pF)", "L (µH)", "C2 (pF)"})
    heading.push_back(name);
  if (all) {
    heading.push_back("Tuner (dB)");
    heading.push_back("Line (dB)");
  }
  heading.push_back("Total (dB)");
  if (all) heading.push_back("Cap Vpk (V)");
  table.addRow(heading);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const circuit::TuneResult& r = results[i];
    const circuit::Analysis& a = r.analysis;
    const circuit::StationFigures& s = stations[i].station;
    std::vector<std::string> row;
    if (all || !frequencyPerLoad) row.push_back(std::to_string(i + 1));
    if (frequencyPerLoad) row.push_back(shortestText(a.conditions.frequencyMhz));
    row.push_back(impedanceText(stations[i].antennaOhm, 2));
    row.push_back(outcomeText(r));
    row.push_back(significantText(a.network.c1Pf, 4));
    row.push_back(significantText(a.network.lUh, 4));
    row.push_back(significantText(a.network.c2Pf, 4));
    if (all) {
      row.push_back(r.matched() ? fixedFigure(s.tunerLossDb, 2) : "");
      row.push_back(fixedFigure(s.lineLossDb, 2));
    }
    row.push_back(r.matched() ? fixedFigure(s.totalLossDb, 2) : "");
    if (all) row.push_back(significantFigure(std::max(a.c1.vPeakV, a.c2.vPeakV), 4));
    table.addRow(std::move(row));
  }
  table.write(out, 0, columnGap(columns));
  writeMatchedCount(out, results);
}

}  // namespace peldor::output
