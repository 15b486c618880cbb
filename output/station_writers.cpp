// SPDX-License-Identifier: GPL-3.0-or-later
// The station tables' cells. The antenna is the load a ham gave; the tuner's own load, the line's
// input, is in the JSON and CSV (line.z_tuner).
#include "output/station_writers.h"

#include <algorithm>
#include <numbers>

#include "output/coverage_writers.h"
#include "output/number_text.h"
#include "output/table_writer.h"
#include "output/tuner_record.h"

namespace peldor::output {

std::vector<std::string> stationSweepTableHeading(bool loadPerPoint, TableColumns columns) {
  const bool all = columns == TableColumns::All;
  std::vector<std::string> heading = {"f (MHz)"};
  if (loadPerPoint) heading.push_back("Antenna (ohm)");
  if (all) heading.push_back("Line in (ohm)");
  for (const char* name : {"SWR", "Tuner (dB)", "Line (dB)", "Total (dB)"}) heading.push_back(name);
  if (all) {
    heading.push_back("Antenna (W)");
    heading.push_back("Line Vpk (V)");
  }
  return heading;
}

std::vector<std::string> stationSweepTableRow(const circuit::Analysis& point,
                                              const circuit::StationResult& station, int decimals,
                                              bool loadPerPoint, TableColumns columns) {
  const bool all = columns == TableColumns::All;
  const circuit::StationFigures& s = station.station;
  std::vector<std::string> row = {fixedText(point.conditions.frequencyMhz, decimals)};
  if (loadPerPoint) row.push_back(impedanceText(station.antennaOhm, 2));
  if (all) row.push_back(impedanceText(point.conditions.loadOhm, 2));
  row.push_back(fixedFigure(point.swr, 3));
  row.push_back(fixedFigure(s.tunerLossDb, 2));
  row.push_back(fixedFigure(s.lineLossDb, 2));
  row.push_back(fixedFigure(s.totalLossDb, 2));
  if (all) {
    row.push_back(significantFigure(s.antennaW, 4));
    row.push_back(significantFigure(std::numbers::sqrt2 * station.line.vMax.rms, 4));
  }
  return row;
}

std::vector<std::string> stationCoverageTableHeading(bool frequencyPerLoad, TableColumns columns,
                                                     const circuit::TunerDials& dials) {
  const bool all = columns == TableColumns::All;
  std::vector<std::string> heading;
  if (all || !frequencyPerLoad) heading.push_back("#");
  if (frequencyPerLoad) heading.push_back("f (MHz)");
  heading.push_back("Antenna (ohm)");
  heading.push_back("Matched");
  for (std::string& name : settingHeading(dials, columns)) heading.push_back(std::move(name));
  if (all) {
    heading.push_back("Tuner (dB)");
    heading.push_back("Line (dB)");
  }
  heading.push_back("Total (dB)");
  if (all) heading.push_back("Cap Vpk (V)");
  return heading;
}

std::vector<std::string> stationCoverageTableRow(const circuit::TuneResult& result,
                                                 const circuit::StationResult& station,
                                                 std::size_t index, bool frequencyPerLoad,
                                                 TableColumns columns,
                                                 const circuit::TunerDials& dials) {
  const bool all = columns == TableColumns::All;
  const circuit::Analysis& a = result.analysis;
  const circuit::StationFigures& s = station.station;
  std::vector<std::string> row;
  if (all || !frequencyPerLoad) row.push_back(std::to_string(index + 1));
  if (frequencyPerLoad) row.push_back(shortestText(a.conditions.frequencyMhz));
  row.push_back(impedanceText(station.antennaOhm, 2));
  row.push_back(outcomeText(result));
  appendSettingCells(row, a.network, dials, columns);
  if (all) {
    row.push_back(result.matched() ? fixedFigure(s.tunerLossDb, 2) : "");
    row.push_back(fixedFigure(s.lineLossDb, 2));
  }
  row.push_back(result.matched() ? fixedFigure(s.totalLossDb, 2) : "");
  if (all) row.push_back(significantFigure(std::max(a.c1.vPeakV, a.c2.vPeakV), 4));
  return row;
}

}  // namespace peldor::output
