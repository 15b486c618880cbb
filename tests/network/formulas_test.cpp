// SPDX-License-Identifier: GPL-3.0-or-later
// The network's formulas against their worked values, bit for bit. Where a worked value is
// known only as "the single nearest" some decimal, the expected bits come from
// tests/network/reference_values.py, an exact rational re-computation of the same steps with
// the same roundings (64-bit significand per operation, 24-bit per store).
#include "network/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/network/bits.h"

namespace peldor {
namespace {

using testing::fromBits;
using testing::sameBits;

constexpr float kOmega35 = 21991130.0f;  // 3.5 MHz, by either rule

TEST(Omega, ManualRuleRoundsTwiceDesignRuleOnce) {
  struct Case {
    float mhz, manual, design;
  };
  for (const Case& c : {Case{3.5f, 21991130.0f, 21991130.0f}, Case{7.1f, 44610580.0f, 44610576.0f},
                        Case{14.2f, 89221160.0f, 89221152.0f}}) {
    SCOPED_TRACE(c.mhz);
    EXPECT_TRUE(sameBits(hertzToOmega(megahertzToHertz(c.mhz)), c.manual));
    EXPECT_TRUE(sameBits(designOmega(c.mhz), c.design));
  }
}

TEST(Reactances, At3Point5MHz) {
  EXPECT_TRUE(sameBits(capacitorReactance(100, kOmega35), -454.7287902832031f));
  EXPECT_TRUE(sameBits(coilReactance(5, kOmega35), 109.95565032958984f));
  EXPECT_TRUE(sameBits(coilReactance(1, kOmega35), 21.991130828857422f));
}

TEST(Reactances, NegativeValueOrFrequencyReversesTheSign) {
  const float c = capacitorReactance(100, kOmega35);
  const float l = coilReactance(5, kOmega35);
  EXPECT_TRUE(sameBits(capacitorReactance(-100, kOmega35), -c));
  EXPECT_TRUE(sameBits(capacitorReactance(100, -kOmega35), -c));
  EXPECT_TRUE(sameBits(coilReactance(-5, kOmega35), -l));
  EXPECT_TRUE(sameBits(coilReactance(5, -kOmega35), -l));
}

// The coil rule recomputes the reactance unrounded, so it can differ from the stored reactance
// divided by Q (which is what the design rule divides) in the last place.
TEST(CoilLoss, CoilRuleAndDesignRuleStayDistinct) {
  EXPECT_TRUE(sameBits(coilLossFromCoil(kOmega35, 5, 100), 1.0995564460754395f));
  EXPECT_TRUE(sameBits(coilLossFromCoil(kOmega35, 1, 100), 0.21991129219532013f));
  EXPECT_TRUE(sameBits(coilLossFromDesign(21.991130828857422f, 100), 0.21991130709648132f));
}

TEST(ParallelCombine, ResistorWithCoil) {
  const Impedance z = parallelCombine(50, 0, 0, 100);
  EXPECT_TRUE(sameBits(z.r, 40));
  EXPECT_TRUE(sameBits(z.x, 20));
}

TEST(ParallelCombine, MatchedAndLossyNetworks) {
  // Load branch 50 - j100 (C2 of -100 ohms), coil branch coilLossR + j62.5; C1 adds -100.
  const Impedance matched = parallelCombine(50, -100, 0, 62.5f);
  EXPECT_TRUE(sameBits(matched.r, 50));
  EXPECT_TRUE(sameBits(seriesSum(matched.x, -100), 0));

  const Impedance lossy = parallelCombine(50, -100, 0.0625f, 62.5f);
  EXPECT_TRUE(sameBits(lossy.r, 50.11981201171875f));
  EXPECT_TRUE(sameBits(seriesSum(lossy.x, -100), -0.159942626953125f));
}

TEST(ReflectionAndSwr, WorkedCases) {
  struct Case {
    float rin, xin, reflection, swr;
  };
  const Case cases[] = {
      {50, 0, 0, 1},
      {100, 0, fromBits(0x3eaaaaab), 2},  // 1/3
      {25, 0, fromBits(0x3eaaaaab), 2},
      {50, 50, fromBits(0x3ee4f92e), fromBits(0x40278dde)},  // 0.4472136, 2.618034
      {-25, 0, 3, -2},  // a negative rin reflects more than it receives
      {0.01f, 5700, fromBits(0x3f7fffff), 33554432.0f},  // 1 - 2^-24, 2^25
      {50.11981201171875f, -0.159942626953125f, fromBits(0x3b02cfa6),
       fromBits(0x3f808313)},  // the lossy network: 0.0019960194, 1.0040001
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rin " << c.rin << " xin " << c.xin);
    const float reflection = reflectionMagnitude(c.rin, c.xin);
    EXPECT_TRUE(sameBits(reflection, c.reflection));
    EXPECT_TRUE(sameBits(standingWaveRatio(reflection), c.swr));
  }
}

TEST(Square, IsPositiveAndExactAtZero) {
  EXPECT_EQ(square(0), 0);
  EXPECT_EQ(square(-3), square(3));
  EXPECT_TRUE(sameBits(static_cast<float>(square(-100)), 10000));
}

TEST(SeriesToParallel, Branches) {
  EXPECT_TRUE(sameBits(seriesToParallel(0.0625f, 62.5f), 62500.0625f));
  EXPECT_TRUE(sameBits(seriesToParallel(50, -100), 250));
  EXPECT_TRUE(sameBits(seriesToParallel(300, -100), fromBits(0x43a6aaab)));  // 1000/3
  EXPECT_TRUE(sameBits(seriesToParallel(37.25f, 0), 37.25f));
}

TEST(Loss, ShareOfPowerInTheCoil) {
  struct Case {
    float loadR, lossFraction;
  };
  const float rp1 = seriesToParallel(0.0625f, 62.5f);
  for (const Case& c : {Case{50, fromBits(0x3b828cb7)},      // 0.0039840597
                        Case{300, fromBits(0x3badd5db)}}) {  // 0.0053050346
    SCOPED_TRACE(c.loadR);
    const float rp2 = seriesToParallel(c.loadR, -100);
    EXPECT_TRUE(sameBits(lossShare(conductance(rp1), conductanceSum(rp1, rp2)), c.lossFraction));
  }
}

TEST(Loss, R0AndVoltages) {
  const float r0 = r0FromC1(-100);
  EXPECT_TRUE(sameBits(r0, 250));
  EXPECT_TRUE(sameBits(normaliseR0(r0), 5));
  EXPECT_TRUE(sameBits(voltageAcrossC1(r0), fromBits(0x430d6bde)));  // sqrt(20000)
  EXPECT_TRUE(sameBits(voltageAcrossC2(r0, 50, -100, 0), fromBits(0x430d6bde)));
  // Net inductive load branch: the voltage takes the sign of C2 / (C2 + loadX).
  EXPECT_LT(voltageAcrossC2(r0, 50, -100, 150), 0);
}

TEST(Loss, R0TestIsStrict) {
  struct Case {
    float r0True, loadR;
    bool passes;
  };
  for (const Case& c : {Case{250, 50, true}, Case{250, 300, false}, Case{250, 250, false},
                        Case{50, 10, false}, Case{50.0001f, 10, true}, Case{60, -500, true}}) {
    SCOPED_TRACE(::testing::Message() << c.r0True << " against " << c.loadR);
    EXPECT_EQ(r0Sufficient(c.r0True, c.loadR), c.passes);
  }
  // A C1 reactance below about 0.0098 ohm leaves R0 at exactly 50.
  EXPECT_TRUE(sameBits(r0FromC1(0.009f), 50));
  EXPECT_FALSE(r0Sufficient(r0FromC1(0.009f), 0));
}

}  // namespace
}  // namespace peldor
