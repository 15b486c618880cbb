// SPDX-License-Identifier: GPL-3.0-or-later
// A coverage run's results: a table (a row per load: matched or not, the setting, its loss and
// the highest capacitor peak voltage; then the count), CSV (the tune columns, a row per load) and
// JSON (the tune objects under "points", then "matched_count" and "total").
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/tune.h"

namespace peldor::output {

std::size_t matchedCount(std::span<const circuit::TuneResult> results);
// "yes", "no, SWR 3.21", "over V max": a row's Matched cell.
std::string outcomeText(const circuit::TuneResult& result);
// The closing line: "Matched 48 of 72 loads (66.7 %)".
void writeMatchedCount(std::ostream& out, std::span<const circuit::TuneResult> results);

// `frequencyPerLoad` adds a frequency column, for loads that come with their own (a file).
void writeCoverageTable(std::ostream& out, std::span<const circuit::TuneResult> results,
                        bool frequencyPerLoad, const std::vector<std::string>& leadLines);
void writeCoverageCsv(std::ostream& out, std::span<const circuit::TuneResult> results,
                      circuit::Objective objective);
void writeCoverageJson(std::ostream& out, std::span<const circuit::TuneResult> results,
                       circuit::Objective objective);

}  // namespace peldor::output
