// SPDX-License-Identifier: GPL-3.0-or-later
// Published figures whose inputs are fully stated, and the analysis's own bookkeeping, down to a
// network that accepts no power.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"

namespace peldor::circuit {
namespace {

// 1 kW into 50 ohm at 3.573 MHz through a 76 pF series capacitor: 4.472 A, and across the
// capacitor 2621 V RMS, 3707 V peak. Any network that matches with C1 = 76 pF carries it.
TEST(PublishedFigures, OneKilowattThroughSeventySixPicofarads) {
  Conditions conditions;
  conditions.frequencyMhz = 3.573;
  conditions.loadOhm = {50, 0};
  conditions.q.coil = kLossless;
  conditions.powerW = 1000;
  const Matches matches = matchesWithC1(76, conditions);
  ASSERT_GE(matches.count, 1u);
  for (const Network& network : matches) {
    const Analysis a = analyse(network, conditions);
    EXPECT_EQ(a.network.c1Pf, 76);
    EXPECT_NEAR(a.c1.iRmsA, 4.472, 0.0005);
    EXPECT_NEAR(a.c1.vRmsV, 2621, 0.5);
    EXPECT_NEAR(a.c1.vPeakV, 3707, 0.5);
  }
}

// The losses of the three parts and the load's power add up to the power accepted.
TEST(Analysis, PowersAddUpToTheInputPower) {
  const Conditions conditions{7.1, {25, -30}, 50, {120, 800}, 400};
  const Analysis a = analyse({300, 900, 1.1}, conditions);
  EXPECT_NEAR(a.c1.lossW + a.l.lossW + a.c2.lossW + a.loadW, 400, 400 * 1e-12);
  EXPECT_NEAR(a.efficiency, a.loadW / 400, 1e-15);
  EXPECT_NEAR(a.lossDb, -10 * std::log10(a.efficiency), 1e-12);
  EXPECT_NEAR(a.c1.vPeakV, std::sqrt(2) * a.c1.vRmsV, 1e-9);
}

// Lossless exact matches pass the whole power; the rounding of their currents must not show as
// an efficiency above 100 %, a negative loss or an SWR under 1. Many loads and coils, so that
// the rounding goes both ways.
TEST(Analysis, LosslessMatchesStayInsideThePhysicalRanges) {
  Conditions conditions{7.1, {}, 50, {kLossless, kLossless}, 100};
  int matches = 0;
  for (int i = 0; i < 60; ++i) {
    conditions.loadOhm = {5.0 + 17.0 * i, -300.0 + 11.0 * i};
    for (const double lUh : {0.3, 0.7, 1.5, 3.0, 6.0}) {
      for (const Network& n : matchesWithCoil(lUh, conditions)) {
        const Analysis a = analyse(n, conditions);
        ++matches;
        EXPECT_LE(a.efficiency, 1.0) << i << " " << lUh;
        EXPECT_LE(a.loadW, conditions.powerW);
        EXPECT_GE(a.lossDb, 0.0);
        EXPECT_FALSE(std::signbit(a.lossDb));
        EXPECT_GE(a.swr, 1.0);
      }
    }
  }
  EXPECT_GT(matches, 50);
}

// A lossless network into a pure reactance reflects everything: the SWR has no finite value
// and is reported as infinity, not as a large number. With a lossy coil the network takes
// power, all of it lost: the loss in dB has no finite value either.
TEST(Analysis, APureReactanceHasNoFiniteSwrOrLoss) {
  const Analysis lossless = analyse({100, 100, 1}, {14, {0, 50}, 50, {kLossless, kLossless}, 100});
  EXPECT_NEAR(std::abs(lossless.reflection), 1, 1e-12);
  EXPECT_TRUE(std::isinf(lossless.swr));

  const Analysis lossy = analyse({100, 100, 1}, {14, {0, 50}, 50, {100, kLossless}, 100});
  EXPECT_TRUE(std::isfinite(lossy.swr));
  EXPECT_EQ(lossy.efficiency, 0);
  EXPECT_TRUE(std::isinf(lossy.lossDb));
}

TEST(Analysis, APerfectMatchHasInfiniteReturnLoss) {
  Conditions conditions{3.5, {50, 0}, 50, {kLossless, kLossless}, 100};
  // A network whose input is exactly 50 ohm: C1's reactance cancels the shunt's.
  const Matches matches = matchesWithCoil(3, conditions);
  ASSERT_GE(matches.count, 1u);
  const Analysis a = analyse(matches.settings[0], conditions);
  EXPECT_LT(a.swr - 1, 1e-12);
  EXPECT_GT(a.returnLossDb, 200);
}

// A lossless network into a pure reactance: Re Zin is exactly 0, so no power can enter and no
// figure at the given power exists. A lossy coil in the same place takes all the power: the
// efficiency is 0 and the loss infinite, which are values, not undefined ones.
TEST(Analysis, FiguresAtThePowerAreUndefinedOnlyWhereNoPowerEnters) {
  const Network network{100, 100, 2};
  const Analysis none = analyse(network, {7.1, {0, 50}, 50, {kLossless, kLossless}, 100});
  EXPECT_EQ(none.zinOhm.real(), 0);
  EXPECT_FALSE(acceptsPower(none));
  EXPECT_EQ(none.swr, std::numeric_limits<double>::infinity());
  EXPECT_EQ(std::abs(none.reflection), 1);
  EXPECT_EQ(none.returnLossDb, 0);
  EXPECT_FALSE(std::signbit(none.returnLossDb));
  for (const double figure : {none.efficiency, none.lossDb, none.loadW})
    EXPECT_TRUE(std::isnan(figure)) << figure;
  for (const PartFigures* part : {&none.c1, &none.l, &none.c2}) {
    for (const double figure : {part->iRmsA, part->vRmsV, part->vPeakV, part->lossW})
      EXPECT_TRUE(std::isnan(figure)) << figure;
  }

  const Analysis lost = analyse(network, {7.1, {0, 50}, 50, {100, kLossless}, 100});
  EXPECT_TRUE(acceptsPower(lost));
  EXPECT_EQ(lost.efficiency, 0);
  EXPECT_EQ(lost.lossDb, std::numeric_limits<double>::infinity());
  EXPECT_NEAR(lost.l.lossW, 100, 1e-9);
}

}  // namespace
}  // namespace peldor::circuit
