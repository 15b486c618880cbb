// SPDX-License-Identifier: GPL-3.0-or-later
// The coverage writers. A load that is not matched shows the nearest setting with its SWR, so
// that the row says how far off the tuner is, and why it does not match.
#include "output/coverage_writers.h"

#include <algorithm>

#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/number_text.h"
#include "output/points_json.h"
#include "output/record.h"
#include "output/table_writer.h"
#include "output/tune_reason.h"

namespace peldor::output {

void CoverageCount::add(const circuit::TuneResult& result) {
  switch (result.outcome) {
    case circuit::TuneOutcome::Matched:
      ++matched;
      break;
    case circuit::TuneOutcome::NoMatchInRange:
      ++outOfRange;
      break;
    case circuit::TuneOutcome::OverVoltage:
      ++overVoltage;
      break;
    case circuit::TuneOutcome::NoPowerToLoad:
      ++noPower;
      break;
  }
}

void CoverageCount::add(const CoverageCount& other) {
  matched += other.matched;
  outOfRange += other.outOfRange;
  overVoltage += other.overVoltage;
  noPower += other.noPower;
}

std::string outcomeText(const circuit::TuneResult& result) {
  switch (result.outcome) {
    case circuit::TuneOutcome::Matched:
      return "yes";
    case circuit::TuneOutcome::NoMatchInRange:
      return "no, SWR " + fixedFigure(result.analysis.swr, 2);
    case circuit::TuneOutcome::OverVoltage:
      return "over V max";
    case circuit::TuneOutcome::NoPowerToLoad:
      return "no power";
  }
  return "";
}

std::vector<std::string> coverageTableHeading(bool frequencyPerLoad, TableColumns columns,
                                              const circuit::TunerDials& dials) {
  const bool all = columns == TableColumns::All;
  std::vector<std::string> heading;
  if (all || !frequencyPerLoad) heading.push_back("#");
  if (frequencyPerLoad) heading.push_back("f (MHz)");
  heading.push_back("Load (ohm)");
  heading.push_back("Matched");
  for (std::string& name : settingHeading(dials, columns)) heading.push_back(std::move(name));
  heading.push_back("Loss (dB)");
  if (all) {
    heading.push_back("Cap Vpk (V)");
    heading.push_back("Why not");
  }
  return heading;
}

std::vector<std::string> coverageTableRow(const circuit::TuneResult& result, std::size_t index,
                                          bool frequencyPerLoad, TableColumns columns,
                                          const circuit::TunerDials& dials) {
  const bool all = columns == TableColumns::All;
  const circuit::Analysis& a = result.analysis;
  std::vector<std::string> row;
  if (all || !frequencyPerLoad) row.push_back(std::to_string(index + 1));
  if (frequencyPerLoad) row.push_back(shortestText(a.conditions.frequencyMhz));
  row.push_back(impedanceText(a.conditions.loadOhm, 2));
  row.push_back(outcomeText(result));
  appendSettingCells(row, a.network, dials, columns);
  row.push_back(result.matched() ? fixedFigure(a.lossDb, 2) : "");
  if (all) {
    row.push_back(significantFigure(std::max(a.c1.vPeakV, a.c2.vPeakV), 4));
    row.push_back(reasonCell(result));
  }
  return row;
}

void appendCoverageTableEnd(std::string& out, const CoverageCount& count) {
  const std::size_t total = count.total();
  out += "\nMatched " + std::to_string(count.matched) + " of " + countText(total, "load") + " (" +
         fixedText(100.0 * static_cast<double>(count.matched) / static_cast<double>(total), 1) +
         " %)\n";
  if (count.matched < total) {
    out += "Not matched: " + std::to_string(count.outOfRange) + " out of range, " +
           std::to_string(count.overVoltage) + " over the voltage limit, " +
           std::to_string(count.noPower) + " taking no power\n";
  }
}

void appendCoverageCsvRows(std::string& out, std::span<const circuit::TuneResult> results,
                           circuit::Objective objective, bool header, const TunerFacts& facts) {
  if (header && !results.empty())
    appendCsvHeader(out, tunedRecord(results.front(), objective, facts));
  for (const circuit::TuneResult& result : results)
    appendCsvRow(out, tunedRecord(result, objective, facts));
}

void appendCoverageJsonPoints(std::string& out, std::span<const circuit::TuneResult> results,
                              std::size_t first, circuit::Objective objective,
                              const TunerFacts& facts) {
  for (std::size_t i = 0; i < results.size(); ++i)
    appendPoint(out, tunedRecord(results[i], objective, facts), first + i);
}

void appendCoverageJsonEnd(std::string& out, const CoverageCount& count, const Record& described) {
  appendPointsEnd(out, count.total());
  appendJsonMembers(out, described);
  appendCoverageCounts(out, count, "  ");
  out += "\n}\n";
}

void appendCoverageCounts(std::string& out, const CoverageCount& count, const std::string& indent) {
  out += ",\n" + indent + "\"matched_count\": " + std::to_string(count.matched) + ",\n" + indent +
         "\"unmatched_count\": {\"out_of_range\": " + std::to_string(count.outOfRange) +
         ", \"over_voltage\": " + std::to_string(count.overVoltage) +
         ", \"no_power_to_load\": " + std::to_string(count.noPower) + "},\n" + indent +
         "\"total\": " + std::to_string(count.total());
}

}  // namespace peldor::output
