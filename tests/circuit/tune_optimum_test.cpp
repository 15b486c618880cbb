// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search against the reference (tests/circuit/tune_reference.h) on seeded random
// problems: never worse than what the reference finds, whichever the answer is (the best
// match, the lowest voltage when every match is over the limit, the nearest setting by SWR).
// PELDOR_TUNE_PROBLEMS sets how many problems the sweep takes (PELDOR_TUNE_FIRST_SEED where it
// starts); the default keeps it to seconds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "circuit/parallel_indices.h"
#include "tests/circuit/tune_check.h"

namespace peldor::reference {
namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : otherwise;
}

struct Tally {
  std::size_t problems = 0;
  std::size_t failures = 0;
  double worst = 0;
};

TEST(TuneOptimum, NeverWorseThanTheReferenceOnRandomProblems) {
  const std::uint64_t count = fromEnvironment("PELDOR_TUNE_PROBLEMS", 300);
  const std::uint64_t first = fromEnvironment("PELDOR_TUNE_FIRST_SEED", 1);
  const int coilPoints = static_cast<int>(fromEnvironment("PELDOR_TUNE_COIL_POINTS", 1500));
  std::map<std::string, Tally> tallies;
  std::vector<std::string> failures;
  std::mutex lock;
  circuit::forEachIndex(count, 0, 1, [&](std::size_t i) {
    const Problem problem = randomProblem(first + i);
    const Verdict verdict = check(problem, coilPoints);
    const std::lock_guard hold(lock);
    std::ostringstream text;
    describe(text, problem);
    if (verdict.nearRangeEnd) {
      Tally& ends = tallies["a part at its range's end"];
      ++ends.problems;
      if (verdict.offRangeEnd) {
        ++ends.failures;
        failures.push_back(text.str() +
                           "\n  a part next to its range's end, not on it: " + verdict.detail);
      }
    }
    Tally& tally = tallies[verdict.category];
    ++tally.problems;
    if (!verdict.failed) return;
    ++tally.failures;
    tally.worst = std::max(tally.worst, verdict.shortfall);
    text << "\n  " << verdict.category << ", short by " << verdict.shortfall << ": "
         << verdict.detail;
    failures.push_back(text.str());
  });
  std::cout << "category: problems, failures, worst shortfall\n";
  for (const auto& [category, tally] : tallies)
    std::cout << "  " << category << ": " << tally.problems << ", " << tally.failures << ", "
              << tally.worst << "\n";
  std::sort(failures.begin(), failures.end());
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace peldor::reference
