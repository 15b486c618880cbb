// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search against the reference (tests/circuit/tune_reference.h) on seeded random
// problems: never worse than what the reference finds, whichever the answer is (the best
// match, the lowest voltage when every match is over the limit, the nearest setting by SWR).
// PELDOR_TUNE_PROBLEMS sets how many problems the sweep takes (PELDOR_TUNE_FIRST_SEED where it
// starts, PELDOR_TUNE_COIL_POINTS the reference's grid along L); the default keeps it to
// seconds. A table keeps the problems it once failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/parallel_indices.h"
#include "tests/circuit/ngspice_ac.h"
#include "tests/circuit/tune_check.h"

namespace peldor::reference {
namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : otherwise;
}

// Problems the search got wrong before it took the voltage limit, the ends of branches and of
// ranges, and the nearest setting's valleys exactly; what it gave then is in each comment.
struct Regression {
  const char* name;
  circuit::Conditions conditions;
  circuit::Tuner tuner;
  circuit::Objective objective;
};

void PrintTo(const Regression& r, std::ostream* out) {
  *out << r.name;
}

using circuit::kLossless;
using circuit::Objective;

const Regression kRegressions[] = {
    // Every match over the limit: 0.72 % above the least voltage.
    {"LeastVoltageOverTheLimit",
     {6.15, {83.5, 231}, 50, {175, kLossless}, 126},
     {{20, 400}, {20, 400}, {0.2, 28}, {}, 205.15757966420321},
     Objective::LeastLoss},
    // Reported every match over the limit, where matches under it exist (a branch between a
    // fold and its end at C2 = infinity, both between two grid points).
    {"MatchUnderTheLimitBesideAFold",
     {9.21, {2780, -25.3}, 50, {331, kLossless}, 1120},
     {{20, 400}, {20, 400}, {0.2, 28}, {}, 2464.8338566895077},
     Objective::LeastInductance},
    // Least L under the limit: 1.8 % more L than needed.
    {"LeastInductanceOnTheLimit",
     {7.55, {255, 977}, 50, {143, 585}, 13.9},
     {{20, 400}, {20, 400}, {0.2, 28}, {}, 151.34138580723166},
     Objective::LeastInductance},
    // Least loss under the limit: the limit's crossing dropped, 0.0005 dB lost.
    {"LeastLossOnTheLimit",
     {20.9, {2810, 74.6}, 50, {263, kLossless}, 186},
     {{10, 976}, {30.4, 312}, {0.923, 4.47}, {}, 998.96656124677452},
     Objective::LeastLoss},
    // No match: SWR 32 % above the nearest setting's (C1 of one value).
    {"NearestSettingInAFlatValley",
     {5.8, {2.68, -2.31}, 50, {kLossless, kLossless}, 44.8},
     {{5.08, 5.08}, {25.5, 1980}, {0.201, 25.8}, {}, kLossless},
     Objective::LeastLoss},
    // No match on a tapped coil: 0.01 % above the nearest.
    {"NearestSettingOnTaps",
     {9.69, {4040, -58.2}, 50, {81.9, kLossless}, 41.8},
     {{20, 400},
      {20, 400},
      {0.2, 28},
      {0.157, 0.175, 0.676, 3.49, 3.65, 3.78, 10.4, 24.9},
      kLossless},
     Objective::LeastLoss},
    // C1 at its maximum came out as 400.00000000000006.
    {"C1AtItsMaximum",
     {3.07, {145, 0}, 50, {49.9, 985}, 510},
     {{20, 400}, {20, 400}, {0.2, 28}, {}, 585.37891096978262},
     Objective::LeastLoss},
    // L at its maximum (no match) came out as 2.9999999999999996.
    {"LAtItsMaximum",
     {2.22, {1220, -2.74}, 50, {70.8, kLossless}, 593},
     {{24, 1370}, {3.32, 187}, {0.17, 3}, {}, kLossless},
     Objective::LeastLoss},
    // C1 20:20 came out as 19.999999999999996.
    {"OneValueRange",
     {15.5, {36.7, -19.7}, 50, {101, kLossless}, 14.2},
     {{20, 20}, {20, 400}, {0.2, 28}, {}, 386.93018024323078},
     Objective::LeastLoss},
};

class TuneRegression : public ::testing::TestWithParam<Regression> {};

TEST_P(TuneRegression, IsAsGoodAsTheReferenceWithItsEndsExact) {
  const Regression& r = GetParam();
  Problem problem;
  problem.conditions = r.conditions;
  problem.tuner = r.tuner;
  problem.objective = r.objective;
  const Verdict verdict = check(problem, 3000);
  EXPECT_FALSE(verdict.failed) << verdict.category << ", short by " << verdict.shortfall << ": "
                               << verdict.detail;
  EXPECT_FALSE(verdict.offRangeEnd) << verdict.detail;
}

INSTANTIATE_TEST_SUITE_P(Cases, TuneRegression, ::testing::ValuesIn(kRegressions),
                         [](const auto& param) { return std::string(param.param.name); });

// A one-value range is that value, bit for bit, in the answer.
TEST(TuneRanges, AOneValueRangeGivesThatValue) {
  const circuit::Conditions conditions{7, {50, 0}, 50, {100, kLossless}, 100};
  for (const double value : {100.0, 37.3}) {
    const circuit::Tuner tuner{{value, value}, {20, 400}, {0.2, 28}, {}, kLossless};
    const circuit::TuneResult result = circuit::tune(conditions, tuner, Objective::LeastLoss);
    ASSERT_TRUE(result.matched()) << value;
    EXPECT_EQ(result.analysis.network.c1Pf, value);
  }
}

// ngspice's AC analysis of the settings the search gives for a sample of the random problems:
// the matches present Z0, and the loss and capacitor voltages the search compared are the ones
// the simulator finds. (The reference's own model is no check of what it shares with itself.)
TEST(TuneOptimum, TheSettingsFoundHoldInNgspice) {
  int simulated = 0;
  for (std::uint64_t seed = 1; simulated < 12; ++seed) {
    const Problem problem = randomProblem(seed);
    const circuit::Tuner tuner = tunerOf(problem);
    const circuit::TuneResult result = circuit::tune(problem.conditions, tuner, problem.objective);
    if (result.outcome == circuit::TuneOutcome::NoPowerToLoad) continue;
    ++simulated;
    SCOPED_TRACE(seed);
    const circuit::Analysis& a = result.analysis;
    const testing_spice::SpiceTee spice = testing_spice::simulateTee(a.network, a.conditions);
    const double z0 = a.conditions.z0Ohm;
    if (result.matched() || result.outcome == circuit::TuneOutcome::OverVoltage)
      EXPECT_LT(std::abs(spice.zinOhm - z0) / z0, 1e-7);
    else
      EXPECT_NEAR(std::abs((spice.zinOhm - z0) / (spice.zinOhm + z0)), std::abs(a.reflection),
                  1e-9);
    const double loadW = std::norm(spice.c2Current) * a.conditions.loadOhm.real();
    EXPECT_NEAR(loadW / a.conditions.powerW, a.efficiency, 1e-9);
    EXPECT_NEAR(std::sqrt(2.0) * std::abs(spice.c1Voltage) / a.c1.vPeakV, 1, 1e-8);
    EXPECT_NEAR(std::sqrt(2.0) * std::abs(spice.c2Voltage) / a.c2.vPeakV, 1, 1e-8);
  }
}

struct Tally {
  std::size_t problems = 0;
  std::size_t failures = 0;
  double worst = 0;
};

TEST(TuneOptimum, NeverWorseThanTheReferenceOnRandomProblems) {
  const std::uint64_t count = fromEnvironment("PELDOR_TUNE_PROBLEMS", 600);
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
