// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search against a brute-force scan: L over a fine logarithmic grid, and for each L,
// C2 over a fine grid with C1 set to cancel the input's reactance, each sign change of
// Re(Zin) - Z0 bisected to a match. The search must never be worse than the scan, and the scan
// must come close to it. Also: a load no setting in range can match, and a tapped coil.
#include "circuit/tune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"
#include "circuit/parts.h"

namespace peldor::circuit {
namespace {

struct ScanCase {
  const char* name;
  Conditions conditions;
  Tuner tuner;
  Objective objective;
  // When above zero, the limit is this share of the unlimited optimum's capacitor peak voltage.
  double voltageShare = 0;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
  *out << c.name;
}

// Re(Zin) - Z0 with C1 chosen to cancel Im(Zin), and that C1; nothing where no positive C1 does.
std::optional<std::pair<double, Network>> realMismatch(double lUh, double c2Pf,
                                                       const Conditions& c) {
  const double omega = angularFrequency(c.frequencyMhz);
  const PartImpedances parts = partImpedances({1, c2Pf, lUh}, omega, c.q);
  const Complex branch = parts.c2 + c.loadOhm;
  const Complex shunt = parts.l * branch / (parts.l + branch);
  const double c1Reactance = shunt.imag();
  if (!(c1Reactance > 0)) return std::nullopt;
  const Network network{capacitanceForReactance(c1Reactance, omega), c2Pf, lUh};
  return std::pair{c1Reactance / c.q.capacitor + shunt.real() - c.z0Ohm, network};
}

bool feasible(const Analysis& a, const Tuner& t) {
  return t.c1Pf.contains(a.network.c1Pf) && t.c2Pf.contains(a.network.c2Pf) &&
         (t.lTapsUh.empty() ? t.lUh.contains(a.network.lUh) : true) &&
         a.swr - 1 <= kMatchedSwrTolerance && std::max(a.c1.vPeakV, a.c2.vPeakV) <= t.vMaxPeakV;
}

bool better(const Analysis& a, const Analysis& b, Objective objective) {
  if (objective == Objective::LeastInductance && a.network.lUh != b.network.lUh)
    return a.network.lUh < b.network.lUh;
  return a.efficiency > b.efficiency;
}

std::optional<Analysis> bruteForce(const Conditions& c, const Tuner& t, Objective objective) {
  constexpr int kCoilPoints = 1500;
  constexpr int kC2Points = 1500;
  std::vector<double> coils = t.lTapsUh;
  if (coils.empty())
    for (int i = 0; i < kCoilPoints; ++i)
      coils.push_back(t.lUh.min * std::pow(t.lUh.max / t.lUh.min, i / (kCoilPoints - 1.0)));
  std::optional<Analysis> best;
  for (const double l : coils) {
    std::optional<std::pair<double, Network>> previous;
    double previousC2 = 0;
    for (int j = 0; j < kC2Points; ++j) {
      const double c2 = t.c2Pf.min * std::pow(t.c2Pf.max / t.c2Pf.min, j / (kC2Points - 1.0));
      const auto here = realMismatch(l, c2, c);
      if (previous && here && (previous->first < 0) != (here->first < 0)) {
        double low = previousC2;
        double high = c2;
        for (int step = 0; step < 80; ++step) {
          const double middle = 0.5 * (low + high);
          const auto m = realMismatch(l, middle, c);
          if (!m) break;
          ((m->first < 0) == (previous->first < 0) ? low : high) = middle;
        }
        if (const auto m = realMismatch(l, 0.5 * (low + high), c)) {
          const Analysis a = analyse(m->second, c);
          if (feasible(a, t) && (!best || better(a, *best, objective))) best = a;
        }
      }
      previous = here;
      previousC2 = c2;
    }
  }
  return best;
}

class AgainstBruteForce : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AgainstBruteForce, IsNeverWorseAndAsGood) {
  const ScanCase& c = GetParam();
  Tuner tuner = c.tuner;
  if (c.voltageShare > 0) {
    const TuneResult unlimited = tune(c.conditions, tuner, c.objective);
    ASSERT_TRUE(unlimited.matched());
    tuner.vMaxPeakV =
        c.voltageShare * std::max(unlimited.analysis.c1.vPeakV, unlimited.analysis.c2.vPeakV);
  }
  const TuneResult ours = tune(c.conditions, tuner, c.objective);
  const std::optional<Analysis> scan = bruteForce(c.conditions, tuner, c.objective);
  ASSERT_TRUE(scan.has_value());
  ASSERT_TRUE(ours.matched());
  EXPECT_TRUE(feasible(ours.analysis, tuner));
  if (c.objective == Objective::LeastLoss) {
    EXPECT_GE(ours.analysis.efficiency, scan->efficiency - 1e-12);
    EXPECT_NEAR(ours.analysis.efficiency, scan->efficiency, 1e-3);
  } else {
    EXPECT_LE(ours.analysis.network.lUh, scan->network.lUh * (1 + 1e-12));
    EXPECT_NEAR(ours.analysis.network.lUh / scan->network.lUh, 1, 1e-2);
  }
  if (!tuner.lTapsUh.empty()) {
    EXPECT_EQ(ours.analysis.network.lUh, scan->network.lUh);
  }
}

const Tuner kTypical{{20, 400}, {20, 400}, {0.2, 28}, {}, kLossless};
// 200 + j300 at 28 MHz has two matches for each L over most of 0.56 to 1.8 uH.
const Tuner kWide{{5, 400}, {5, 400}, {0.3, 3}, {}, kLossless};
const Tuner kTapped{{20, 400}, {20, 400}, {}, {1, 2, 3, 5, 8, 12}, kLossless};

const ScanCase kScanCases[] = {
    {"TwoBranchesLeastLoss", {28, {200, 300}, 50, {100, 1000}, 100}, kWide, Objective::LeastLoss},
    {"TwoBranchesLeastInductance",
     {28, {200, 300}, 50, {100, 1000}, 100},
     kWide,
     Objective::LeastInductance},
    {"LowLoadLeastLoss", {3.6, {25, -30}, 50, {100, 1000}, 100}, kTypical, Objective::LeastLoss},
    {"HighLoadLeastLoss",
     {7.1, {600, -400}, 50, {150, kLossless}, 100},
     kTypical,
     Objective::LeastLoss},
    {"ShortAerialLeastInductance",
     {1.85, {12.5, 80}, 50, {200, 2000}, 100},
     kTypical,
     Objective::LeastInductance},
    // The least inductance puts 316 V across a capacitor; other matches as little as 183 V.
    {"VoltageLimited",
     {14.2, {50, 0}, 50, {100, 1000}, 1000},
     kTypical,
     Objective::LeastInductance,
     0.8},
    {"TappedCoil", {3.6, {25, -30}, 50, {100, 1000}, 100}, kTapped, Objective::LeastLoss},
    {"TappedCoilLeastInductance",
     {14.2, {200, 50}, 50, {100, 1000}, 100},
     kTapped,
     Objective::LeastInductance},
};

INSTANTIATE_TEST_SUITE_P(Loads, AgainstBruteForce, ::testing::ValuesIn(kScanCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Nothing in these ranges matches: the answer says so, and its nearest setting is at least as
// close by SWR as the best point of a fine grid over the whole box.
TEST(TuneWithoutMatch, GivesTheNearestSettingBySwr) {
  const Conditions conditions{3.6, {25, -30}, 50, {100, 1000}, 100};
  const Tuner tuner{{20, 30}, {20, 60}, {0.1, 0.5}, {}, kLossless};
  const TuneResult result = tune(conditions, tuner, Objective::LeastLoss);
  EXPECT_EQ(result.outcome, TuneOutcome::NoMatchInRange);
  EXPECT_FALSE(result.matched());
  EXPECT_TRUE(tuner.c1Pf.contains(result.analysis.network.c1Pf));
  EXPECT_TRUE(tuner.c2Pf.contains(result.analysis.network.c2Pf));
  EXPECT_TRUE(tuner.lUh.contains(result.analysis.network.lUh));

  constexpr int kPoints = 80;
  double gridBest = std::numeric_limits<double>::infinity();
  const auto at = [](const Range& r, int i) {
    return r.min * std::pow(r.max / r.min, i / (kPoints - 1.0));
  };
  for (int i = 0; i < kPoints; ++i)
    for (int j = 0; j < kPoints; ++j)
      for (int k = 0; k < kPoints; ++k)
        gridBest = std::min(
            gridBest,
            analyse({at(tuner.c1Pf, i), at(tuner.c2Pf, j), at(tuner.lUh, k)}, conditions).swr);
  EXPECT_LE(result.analysis.swr, gridBest * (1 + 1e-12));
  EXPECT_GT(result.analysis.swr, 1.5);
}

// Matches exist, but each puts more than the limit across a capacitor.
TEST(TuneWithoutMatch, OverTheVoltageLimitGivesTheLowestVoltageMatch) {
  const Conditions conditions{1.85, {12.5, 80}, 50, {200, 2000}, 1500};
  Tuner tuner = kTypical;
  tuner.vMaxPeakV = 50;
  const TuneResult result = tune(conditions, tuner, Objective::LeastLoss);
  EXPECT_EQ(result.outcome, TuneOutcome::OverVoltage);
  EXPECT_LT(result.analysis.swr - 1, kMatchedSwrTolerance);
  EXPECT_GT(std::max(result.analysis.c1.vPeakV, result.analysis.c2.vPeakV), 50);
}

// A tap beside the L at which C2 reaches its top: C2 would have to go past it to match there.
// Within the match's SWR tolerance of it the nearest setting is a match; further off it is not.
TEST(TuneWithoutMatch, ATapBesideTheEndOfABranchMatchesWithinTheTolerance) {
  const Conditions conditions{3.6, {25, -30}, 50, {100, kLossless}, 100};
  double branchEnd = 0;
  for (const Network& match : matchesWithC2(400, conditions))
    if (kTypical.c1Pf.contains(match.c1Pf) && kTypical.lUh.contains(match.lUh))
      branchEnd = match.lUh;
  ASSERT_GT(branchEnd, 0);
  struct Case {
    double below;  // the tap's L is this share under the branch's end
    TuneOutcome outcome;
  };
  for (const Case c :
       {Case{1e-8, TuneOutcome::Matched}, Case{1e-7, TuneOutcome::Matched},
        Case{1e-6, TuneOutcome::NoMatchInRange}, Case{1e-5, TuneOutcome::NoMatchInRange}}) {
    SCOPED_TRACE(c.below);
    Tuner tapped = kTypical;
    tapped.lTapsUh = {branchEnd * (1 - c.below)};
    const TuneResult result = tune(conditions, tapped, Objective::LeastLoss);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.analysis.swr - 1 <= kMatchedSwrTolerance, result.matched());
    EXPECT_EQ(result.analysis.network.c2Pf, 400);
  }
}

}  // namespace
}  // namespace peldor::circuit
