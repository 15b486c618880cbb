// SPDX-License-Identifier: GPL-3.0-or-later
// The family of matches, checked apart from the solver that makes it: each member matches when
// analysed afresh, and the other solver (C2 held at the member's value) finds the same L and C1;
// each is inside the ranges; the members run branch by branch in rising L, evenly spaced, over
// the whole stretch where a fine scan finds the branch in the ranges; the search's answer is
// one of them bit for bit; and a sample matches in ngspice's AC analysis too.
#include "circuit/match_family.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"
#include "circuit/match_equation.h"
#include "tests/circuit/ngspice_ac.h"

namespace peldor::circuit {
namespace {

struct FamilyCase {
  const char* name;
  Conditions conditions;
  Tuner tuner;
  Objective objective;
  int points;
};

void PrintTo(const FamilyCase& c, std::ostream* out) {
  *out << c.name;
}

const Tuner kDefaultTuner{{20, 400}, {20, 400}, {0.2, 28}, {}, kLossless};

// Conditions{frequency MHz, load, Z0, {coil Q, capacitor Q}, power W}
const FamilyCase kCases[] = {
    // Both branches, each ending where a capacitor reaches its range end.
    {"TwoBranches",
     {3.6, {200, 300}, 50, {100, kLossless}, 100},
     kDefaultTuner,
     Objective::LeastLoss,
     12},
    // Both branches meet at a fold inside the ranges, within a narrow stretch of L.
    {"NarrowFold",
     {14.2, {1000, 0}, 50, {100, kLossless}, 100},
     kDefaultTuner,
     Objective::LeastLoss,
     9},
    {"LossyCapacitorsUnderALimit",
     {3.6, {25, -30}, 50, {150, 1000}, 400},
     {{20, 400}, {20, 400}, {0.2, 28}, {}, 1000},
     Objective::LeastInductance,
     20},
    {"TappedCoil",
     {1.85, {12.5, 80}, 50, {100, kLossless}, 400},
     {{25, 250}, {25, 250}, {}, {24, 1, 2, 4, 8, 12, 16, 20}, 3000},
     Objective::LeastLoss,
     50},
    {"NarrowerTuner",
     {7.1, {300, -150}, 50, {200, kLossless}, 100},
     {{25, 250}, {25, 250}, {0.3, 26}, {}, kLossless},
     Objective::LeastLoss,
     30},
};

bool sameBits(const Analysis& a, const Analysis& b) {
  return std::memcmp(&a, &b, sizeof(Analysis)) == 0;
}

bool near(double a, double b, double relative) {
  return std::fabs(a - b) <= relative * std::fabs(b);
}

std::vector<FamilyMember> familyOf(const FamilyCase& c, TuneResult* optimum = nullptr) {
  const TuneResult result = tune(c.conditions, c.tuner, c.objective);
  if (optimum) *optimum = result;
  return matchFamily(c.conditions, c.tuner, c.points, result);
}

class MatchFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(MatchFamily, EachMemberMatchesInsideTheRanges) {
  const FamilyCase& c = GetParam();
  const std::vector<FamilyMember> members = familyOf(c);
  ASSERT_GE(members.size(), 3u);
  for (const FamilyMember& member : members) {
    const Network& n = member.analysis.network;
    SCOPED_TRACE(::testing::Message() << "branch " << member.branch << " L " << n.lUh);
    ASSERT_GT(member.branch, 0);
    const Analysis fresh = analyse(n, c.conditions);
    EXPECT_TRUE(sameBits(fresh, member.analysis));
    EXPECT_LE(fresh.swr - 1, kMatchedSwrTolerance);
    EXPECT_TRUE(c.tuner.c1Pf.contains(n.c1Pf));
    EXPECT_TRUE(c.tuner.c2Pf.contains(n.c2Pf));
    if (c.tuner.lTapsUh.empty())
      EXPECT_TRUE(c.tuner.lUh.contains(n.lUh));
    else
      EXPECT_NE(std::find(c.tuner.lTapsUh.begin(), c.tuner.lTapsUh.end(), n.lUh),
                c.tuner.lTapsUh.end());
    EXPECT_EQ(member.rangeEnds, rangeEndsOf(n, c.tuner));
    // The solver with C2 held, a quadratic of its own, finds the same setting.
    const Matches byC2 = matchesWithC2(n.c2Pf, c.conditions);
    EXPECT_TRUE(std::any_of(byC2.begin(), byC2.end(), [&](const Network& other) {
      return near(other.lUh, n.lUh, 1e-7) && near(other.c1Pf, n.c1Pf, 1e-7);
    }));
  }
}

TEST_P(MatchFamily, TheSearchsAnswerIsTheMarkedMemberBitForBit) {
  const FamilyCase& c = GetParam();
  TuneResult optimum;
  const std::vector<FamilyMember> members = familyOf(c, &optimum);
  ASSERT_TRUE(optimum.matched());
  const auto marked = std::count_if(members.begin(), members.end(),
                                    [](const FamilyMember& m) { return m.optimum; });
  ASSERT_EQ(marked, 1);
  const auto best =
      std::find_if(members.begin(), members.end(), [](const FamilyMember& m) { return m.optimum; });
  EXPECT_TRUE(sameBits(best->analysis, optimum.analysis));
  // Nothing listed under the limit beats it.
  for (const FamilyMember& member : members) {
    const Analysis& a = member.analysis;
    if (std::max(a.c1.vPeakV, a.c2.vPeakV) > c.tuner.vMaxPeakV) continue;
    if (c.objective == Objective::LeastLoss)
      EXPECT_LE(a.efficiency, optimum.analysis.efficiency);
    else
      EXPECT_GE(a.network.lUh, optimum.analysis.network.lUh);
  }
}

// Branch by branch in rising L; along a roller coil the gaps are at most the stretch over
// points - 1, and the members reach both ends of every stretch a fine scan finds in the ranges.
TEST_P(MatchFamily, TheMembersCoverEachBranchEvenly) {
  const FamilyCase& c = GetParam();
  const std::vector<FamilyMember> members = familyOf(c);
  for (std::size_t i = 1; i < members.size(); ++i) {
    const FamilyMember& a = members[i - 1];
    const FamilyMember& b = members[i];
    EXPECT_TRUE(a.branch < b.branch ||
                (a.branch == b.branch && a.analysis.network.lUh <= b.analysis.network.lUh));
  }
  if (!c.tuner.lTapsUh.empty()) {
    // Every tap at which a branch is in the ranges is a member.
    for (const double tap : c.tuner.lTapsUh) {
      for (const Network& n : matchesWithCoil(tap, c.conditions)) {
        if (!c.tuner.c1Pf.contains(n.c1Pf) || !c.tuner.c2Pf.contains(n.c2Pf)) continue;
        EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&](const FamilyMember& m) {
          return m.analysis.network.lUh == tap && near(m.analysis.network.c1Pf, n.c1Pf, 1e-12);
        })) << tap;
      }
    }
    return;
  }
  for (int branch = 1; branch <= 2; ++branch) {
    SCOPED_TRACE(branch);
    std::vector<double> l;
    for (const FamilyMember& m : members)
      if (m.branch == branch) l.push_back(m.analysis.network.lUh);
    constexpr int kScan = 20000;
    double scanLow = INFINITY;
    double scanHigh = -INFINITY;
    for (int i = 0; i < kScan; ++i) {
      const double lUh = c.tuner.lUh.min + (c.tuner.lUh.max - c.tuner.lUh.min) * i / (kScan - 1);
      const CoilHeldBranches held = coilHeldBranches(lUh, c.conditions);
      const std::optional<Network>& n = held.networks[static_cast<std::size_t>(branch - 1)];
      if (n && c.tuner.c1Pf.contains(n->c1Pf) && c.tuner.c2Pf.contains(n->c2Pf)) {
        scanLow = std::min(scanLow, lUh);
        scanHigh = std::max(scanHigh, lUh);
      }
    }
    if (l.empty()) {
      EXPECT_EQ(scanLow, INFINITY);
      continue;
    }
    EXPECT_LE(l.front(), scanLow * (1 + 1e-12));
    EXPECT_GE(l.back(), scanHigh * (1 - 1e-12));
    const double step = (l.back() - l.front()) / (c.points - 1);
    for (std::size_t i = 1; i < l.size(); ++i) EXPECT_LE(l[i] - l[i - 1], step * (1 + 1e-9));
    EXPECT_GE(l.size(), static_cast<std::size_t>(c.points));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchFamily, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MatchFamilyNoMatch, TheNearestSettingIsTheOnlyMember) {
  const Conditions conditions{28.5, {2000, -1000}, 50, {100, kLossless}, 100};
  const TuneResult result = tune(conditions, kDefaultTuner, Objective::LeastLoss);
  ASSERT_EQ(result.outcome, TuneOutcome::NoMatchInRange);
  const std::vector<FamilyMember> members = matchFamily(conditions, kDefaultTuner, 50, result);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].branch, 0);
  EXPECT_TRUE(members[0].optimum);
  EXPECT_TRUE(sameBits(members[0].analysis, result.analysis));
  EXPECT_EQ(members[0].rangeEnds, result.bindingEnds);
}

// A sample of the members, from both branches and both ends, presents Z0 in ngspice too.
TEST(MatchFamilyNgspice, SampledMembersPresentZ0) {
  const FamilyCase& c = kCases[0];
  const std::vector<FamilyMember> members = familyOf(c);
  ASSERT_GT(members.size(), 6u);
  for (const std::size_t i :
       {std::size_t{0}, members.size() / 3, members.size() / 2, members.size() - 1}) {
    const Network& n = members[i].analysis.network;
    SCOPED_TRACE(::testing::Message() << "L " << n.lUh);
    const testing_spice::SpiceTee spice = testing_spice::simulateTee(n, c.conditions);
    EXPECT_LT(std::abs(spice.zinOhm - Complex(c.conditions.z0Ohm, 0)), 1e-6 * c.conditions.z0Ohm);
  }
}

}  // namespace
}  // namespace peldor::circuit
