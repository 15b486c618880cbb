// SPDX-License-Identifier: GPL-3.0-or-later
// A coverage run's results: a table (a row per load: matched or not, the setting, its loss, the
// highest capacitor peak voltage and why not; then the count, and of the loads not matched how
// many for each reason), CSV (the tune columns, a row per load) and JSON (the tune objects under
// "points", then "matched_count", "unmatched_count" by reason and "total"). Each is written in
// parts, so that the rows go out as the loads are tuned.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/tune.h"
#include "output/record.h"
#include "output/table_columns.h"
#include "output/tuner_record.h"

namespace peldor::output {

// The loads tuned so far, by outcome.
struct CoverageCount {
  std::size_t matched = 0;
  std::size_t outOfRange = 0;
  std::size_t overVoltage = 0;
  std::size_t noPower = 0;

  void add(const circuit::TuneResult& result);
  void add(const CoverageCount& other);
  std::size_t total() const { return matched + outOfRange + overVoltage + noPower; }
};

// "yes", "no, SWR 3.21", "over V max", "no power": a row's Matched cell.
std::string outcomeText(const circuit::TuneResult& result);

// The table: lead lines and a blank line (appendLeadLines); the heading; a row per load (number
// `index` from 0); the count. `frequencyPerLoad` adds a frequency column, for loads that come
// with their own (a file). At a glance: the load (by its frequency in place of its number when
// it has one), matched or not, the setting (with `dials`, as settingHeading gives it) and its
// loss; all columns add the number, the highest capacitor voltage and why not.
std::vector<std::string> coverageTableHeading(bool frequencyPerLoad, TableColumns columns,
                                              const circuit::TunerDials& dials);
std::vector<std::string> coverageTableRow(const circuit::TuneResult& result, std::size_t index,
                                          bool frequencyPerLoad, TableColumns columns,
                                          const circuit::TunerDials& dials);
// "Matched 48 of 72 loads (66.7 %)", then the reasons of those not matched.
void appendCoverageTableEnd(std::string& out, const CoverageCount& count);

// CSV: a row per load, after the header line (from the first load's record) when `header`.
void appendCoverageCsvRows(std::string& out, std::span<const circuit::TuneResult> results,
                           circuit::Objective objective, bool header, const TunerFacts& facts = {});

// JSON: the points array's opening is appendPointsStart; the loads from number `first` on; the end.
void appendCoverageJsonPoints(std::string& out, std::span<const circuit::TuneResult> results,
                              std::size_t first, circuit::Objective objective,
                              const TunerFacts& facts = {});
// The array's close, the members of `described` (the tuner and the criteria), the counts.
void appendCoverageJsonEnd(std::string& out, const CoverageCount& count, const Record& described);
// The members a coverage ends with, each line at `indent`: "matched_count", "unmatched_count" by
// reason, "total".
void appendCoverageCounts(std::string& out, const CoverageCount& count, const std::string& indent);

}  // namespace peldor::output
