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
// with their own (a file).
std::vector<std::string> coverageTableHeading(bool frequencyPerLoad);
std::vector<std::string> coverageTableRow(const circuit::TuneResult& result, std::size_t index,
                                          bool frequencyPerLoad);
// "Matched 48 of 72 loads (66.7 %)", then the reasons of those not matched.
void appendCoverageTableEnd(std::string& out, const CoverageCount& count);

// CSV: a row per load, after the header line (from the first load's record) when `header`.
void appendCoverageCsvRows(std::string& out, std::span<const circuit::TuneResult> results,
                           circuit::Objective objective, bool header);

// JSON: the points array's opening is appendPointsStart; the loads from number `first` on; the end.
void appendCoverageJsonPoints(std::string& out, std::span<const circuit::TuneResult> results,
                              std::size_t first, circuit::Objective objective);
void appendCoverageJsonEnd(std::string& out, const CoverageCount& count);
// The members after the points: "matched_count", "unmatched_count" by reason, "total"; the end.
void appendCoverageCounts(std::string& out, const CoverageCount& count);

}  // namespace peldor::output
