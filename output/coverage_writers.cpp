// SPDX-License-Identifier: GPL-3.0-or-later
// The coverage writers. A load that is not matched shows the nearest setting with its SWR, so
// that the row says how far off the tuner is.
#include "output/coverage_writers.h"

#include <algorithm>

#include "output/aligned_table.h"
#include "output/csv_writer.h"
#include "output/number_text.h"
#include "output/points_json.h"
#include "output/record.h"
#include "output/table_writer.h"
#include "output/tune_reason.h"

namespace peldor::output {

namespace {

std::vector<Record> records(std::span<const circuit::TuneResult> results,
                            circuit::Objective objective) {
  std::vector<Record> all;
  all.reserve(results.size());
  for (const circuit::TuneResult& result : results) all.push_back(tuneRecord(result, objective));
  return all;
}

}  // namespace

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

namespace {

struct ReasonCount {
  std::size_t outOfRange = 0;
  std::size_t overVoltage = 0;
  std::size_t noPower = 0;
};

ReasonCount reasonCount(std::span<const circuit::TuneResult> results) {
  ReasonCount count;
  for (const circuit::TuneResult& r : results) {
    count.outOfRange += r.outcome == circuit::TuneOutcome::NoMatchInRange;
    count.overVoltage += r.outcome == circuit::TuneOutcome::OverVoltage;
    count.noPower += r.outcome == circuit::TuneOutcome::NoPowerToLoad;
  }
  return count;
}

}  // namespace

std::size_t matchedCount(std::span<const circuit::TuneResult> results) {
  return static_cast<std::size_t>(std::count_if(
      results.begin(), results.end(), [](const circuit::TuneResult& r) { return r.matched(); }));
}

void writeCoverageTable(std::ostream& out, std::span<const circuit::TuneResult> results,
                        bool frequencyPerLoad, const std::vector<std::string>& leadLines) {
  for (const std::string& line : leadLines) out << line << "\n";
  out << "\n";
  AlignedTable table;
  std::vector<std::string> heading = {"#"};
  if (frequencyPerLoad) heading.push_back("f (MHz)");
  for (const char* name : {"Load (ohm)", "Matched", "C1 (pF)", "L (µH)", "C2 (pF)", "Loss (dB)",
                           "Cap Vpk (V)", "Why not"}) {
    heading.push_back(name);
  }
  table.addRow(heading);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const circuit::Analysis& a = results[i].analysis;
    std::vector<std::string> row = {std::to_string(i + 1)};
    if (frequencyPerLoad) row.push_back(shortestText(a.conditions.frequencyMhz));
    row.push_back(impedanceText(a.conditions.loadOhm, 2));
    row.push_back(outcomeText(results[i]));
    row.push_back(significantText(a.network.c1Pf, 4));
    row.push_back(significantText(a.network.lUh, 4));
    row.push_back(significantText(a.network.c2Pf, 4));
    row.push_back(results[i].matched() ? fixedFigure(a.lossDb, 2) : "");
    row.push_back(significantFigure(std::max(a.c1.vPeakV, a.c2.vPeakV), 4));
    row.push_back(reasonCell(results[i]));
    table.addRow(std::move(row));
  }
  table.write(out);
  writeMatchedCount(out, results);
}

void writeMatchedCount(std::ostream& out, std::span<const circuit::TuneResult> results) {
  const std::size_t matched = matchedCount(results);
  out << "\nMatched " << matched << " of " << results.size() << " loads ("
      << fixedText(100.0 * static_cast<double>(matched) / static_cast<double>(results.size()), 1)
      << " %)\n";
  const ReasonCount why = reasonCount(results);
  if (matched < results.size())
    out << "Not matched: " << why.outOfRange << " out of range, " << why.overVoltage
        << " over the voltage limit, " << why.noPower << " taking no power\n";
}

void writeCoverageCsv(std::ostream& out, std::span<const circuit::TuneResult> results,
                      circuit::Objective objective) {
  writeCsv(out, records(results, objective));
}

void writeCoverageJson(std::ostream& out, std::span<const circuit::TuneResult> results,
                       circuit::Objective objective) {
  writePointsArray(out, records(results, objective));
  const ReasonCount why = reasonCount(results);
  out << ",\n  \"matched_count\": " << matchedCount(results) << ",\n  \"unmatched_count\": {"
      << "\"out_of_range\": " << why.outOfRange << ", \"over_voltage\": " << why.overVoltage
      << ", \"no_power_to_load\": " << why.noPower << "},\n  \"total\": " << results.size()
      << "\n}\n";
}

}  // namespace peldor::output
