// SPDX-License-Identifier: GPL-3.0-or-later
// A coverage run's results: a table (a row per load: matched or not, the setting, its loss and
// the highest capacitor peak voltage; then the count), CSV (the tune columns, a row per load) and
// JSON (the tune objects under "points", then "matched_count" and "total"). Each is written in
// parts, so that the rows go out as the loads are tuned.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "circuit/tune.h"

namespace peldor::output {

// The table: lead lines and a blank line (appendLeadLines); the heading; a row per load (number
// `index` from 0); the count. `frequencyPerLoad` adds a frequency column, for loads that come
// with their own (a file).
std::vector<std::string> coverageTableHeading(bool frequencyPerLoad);
std::vector<std::string> coverageTableRow(const circuit::TuneResult& result, std::size_t index,
                                          bool frequencyPerLoad);
void appendCoverageTableEnd(std::string& out, std::size_t matched, std::size_t total);

// CSV: a row per load, after the header line (from the first load's record) when `header`.
void appendCoverageCsvRows(std::string& out, std::span<const circuit::TuneResult> results,
                           circuit::Objective objective, bool header);

// JSON: the points array's opening is appendPointsStart; the loads from number `first` on; the end.
void appendCoverageJsonPoints(std::string& out, std::span<const circuit::TuneResult> results,
                              std::size_t first, circuit::Objective objective);
void appendCoverageJsonEnd(std::string& out, std::size_t matched, std::size_t total);

}  // namespace peldor::output
