// SPDX-License-Identifier: GPL-3.0-or-later
// The two-L design against the interactive program's design of the same loads (its C1, C2
// and L for these three, computed in single precision with 2 pi as 6.28318): to 2e-6 relative.
#include "circuit/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"

namespace peldor::circuit {
namespace {

// One design case: frequency, load and R0 go into designTwoL, and interactive holds the expected
// C1 and C2 in pF and L in uH.
struct Worked {
  const char* name;
  double frequencyMhz;
  Complex load;
  double r0;
  Network interactive;
};

// In the first case load and Z0 are both 50 ohm, so the two halves mirror each other: each
// capacitor's reactance is sqrt(50 (100 - 50)) = 50 ohm, which is 909.46 pF at 3.5 MHz.
const Worked kWorked[] = {
    {"Load50R0_100At3_5MHz",
     3.5,
     {50, 0},
     100,
     {909.4575805664062, 909.4575805664062, 2.273643970489502}},
    {"Load25Minus30R0_100At7MHz",
     7,
     {25, -30},
     100,
     {454.7287902832031, 1709.3436279296875, 0.832211434841156}},
    {"Load200Plus50R0_400At14MHz",
     14,
     {200, 50},
     400,
     {85.93566131591797, 45.472877502441406, 1.247284173965454}},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const Worked& w, std::ostream* out) {
  *out << w.name;
}

class TwoLDesign : public ::testing::TestWithParam<Worked> {};

TEST_P(TwoLDesign, AgreesWithTheInteractiveProgram) {
  const Worked& w = GetParam();
  const auto design = designTwoL(w.frequencyMhz, w.load, 50, w.r0);
  ASSERT_TRUE(std::holds_alternative<Network>(design));
  const Network& n = std::get<Network>(design);
  // Dividing by the expected value makes the tolerance relative. Taking 2 pi as 6.28318 alone
  // shifts the values by about 8.4e-7, so a much tighter limit would fail.
  EXPECT_NEAR(n.c1Pf / w.interactive.c1Pf, 1, 2e-6);
  EXPECT_NEAR(n.c2Pf / w.interactive.c2Pf, 1, 2e-6);
  EXPECT_NEAR(n.lUh / w.interactive.lUh, 1, 2e-6);

  // Lossless, the design presents Z0 exactly; with losses --exact's re-solve does, L kept.
  const Analysis lossless = analyse(n, {w.frequencyMhz, w.load, 50, {kLossless, kLossless}, 100});
  EXPECT_LT(lossless.swr - 1, 1e-9);
  const Conditions lossy{w.frequencyMhz, w.load, 50, {100, 1000}, 100};
  // Finite Qs must spoil the match noticeably, otherwise the re-solve below would have nothing to
  // correct.
  EXPECT_GT(analyse(n, lossy).swr - 1, 1e-4);
  const Matches exact = matchesWithCoil(n.lUh, lossy);
  // With no matches the loop would check nothing and the test would still pass.
  ASSERT_GE(exact.count, 1u);
  for (const Network& m : exact) {
    EXPECT_EQ(m.lUh, n.lUh);
    EXPECT_LT(analyse(m, lossy).swr - 1, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Worked, TwoLDesign, ::testing::ValuesIn(kWorked),
                         [](const auto& param) { return std::string(param.param.name); });

// A load and R0 that designTwoL must turn down, with the bound it should name and that bound's
// value in ohms. The test fixes 7 MHz and a Z0 of 50 ohm.
struct Refused {
  const char* name;
  Complex load;
  double r0;
  DesignRefusal::Bound bound;
  double limit;
};

void PrintTo(const Refused& r, std::ostream* out) {
  *out << r.name;
}

class DesignRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(DesignRefusals, NameTheBoundTheR0Breaks) {
  const Refused& r = GetParam();
  const auto design = designTwoL(7, r.load, 50, r.r0);
  ASSERT_TRUE(std::holds_alternative<DesignRefusal>(design));
  EXPECT_EQ(std::get<DesignRefusal>(design).bound, r.bound);
  EXPECT_DOUBLE_EQ(std::get<DesignRefusal>(design).limitOhm, r.limit);
}

using Bound = DesignRefusal::Bound;
INSTANTIATE_TEST_SUITE_P(
    Bounds, DesignRefusals,
    ::testing::Values(Refused{"R0AtZ0", {25, 0}, 50, Bound::AboveZ0, 50},
                      Refused{"R0BelowLoad", {200, 0}, 150, Bound::AboveLoadResistance, 200},
                      Refused{"R0AtLoad", {200, 0}, 200, Bound::AboveLoadResistance, 200},
                      // sqrt(25 (60 - 25)) = 29.6 < 30: C2 would have to be negative.
                      Refused{"NoPositiveC2", {25, -30}, 60, Bound::PositiveC2, 61},
                      Refused{"NoLoadResistance", {0, 30}, 100, Bound::PositiveLoadResistance, 0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace peldor::circuit
