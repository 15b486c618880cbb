// SPDX-License-Identifier: GPL-3.0-or-later
// Values with no finite result: the formulas give IEEE infinities and NaN and the routines run
// on, so the screens can show them in their overflow form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "network/formulas.h"
#include "network/network.h"
#include "tests/network/bits.h"
#include "tests/network/network_fixture.h"

namespace peldor::testing {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string kindOf(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+inf" : "-inf";
  return std::to_string(v);
}

TEST(NoFiniteResult, WhatEachCaseYields) {
  struct Case {
    const char* what;
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {"capacitor of 0 pF", capacitorReactance(0, 21991130), "-inf"},
      {"omega of 0", capacitorReactance(100, 0), "-inf"},
      {"coil Q of 0", coilLossFromCoil(21991130, 5, 0), "+inf"},
      {"coil Q and inductance of 0", coilLossFromCoil(21991130, 0, 0), "NaN"},
      {"product beyond the single range", coilReactance(1e30f, 1e30f), "+inf"},
      {"parallelCombine with d = 0: r", parallelCombine(0, 5, 0, -5).r, "NaN"},
      {"parallelCombine with d = 0: x", parallelCombine(0, 5, 0, -5).x, "NaN"},
      {"reflection with B = 0 (rin -50, xin 0)", reflectionMagnitude(-50, 0), "+inf"},
      {"SWR of an infinite reflection", standingWaveRatio(kInf), "NaN"},
      {"SWR of a reflection of exactly 1", standingWaveRatio(1), "+inf"},
      {"seriesToParallel with r = 0", seriesToParallel(0, 5), "NaN"},
      {"seriesToParallel with r = x = 0", seriesToParallel(0, 0), "NaN"},
      {"loss share with gSum = 0", lossShare(0.01f, 0), "+inf"},
      {"vC2 at load-branch resonance", voltageAcrossC2(250, 50, -100, 100), "-inf"},
      {"design with R0 below 50", sourceSeriesReactance(40), "NaN"},
      {"design with R0 below the load", loadSeriesReactance(100, 200), "NaN"},
      {"design with R0 = 50", shuntReactance(50, 50, sourceSeriesReactance(50)), "+inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(kindOf(c.value), c.expected) << c.what;
  // rin = 0, xin = 0 is a short circuit: a finite reflection of 1 and an infinite SWR.
  EXPECT_TRUE(sameBits(reflectionMagnitude(0, 0), 1));
  // A coil Q so large that t overflows: the coil branch is an open circuit and loses nothing.
  const float rp1 = seriesToParallel(1e-20f, 62.5f);
  EXPECT_EQ(kindOf(rp1), "+inf");
  EXPECT_TRUE(sameBits(lossShare(conductance(rp1), conductanceSum(rp1, 250)), 0));
  // NaN fails the R0 test and so sounds the alarm rather than computing voltages.
  EXPECT_FALSE(r0Sufficient(kNaN, 50));
}

using NoFiniteRecord = NetworkRoutines;

// F10 or an adjustment before entry is complete: the record is still 0 but for the counts.
TEST_F(NoFiniteRecord, RoutinesRunOnAnUnenteredRecord) {
  net.capCount = 2;
  net.indCount = 1;
  runRoutine([&](Console& con) {
    analyseNetwork(net, con, view);
    analyseLoss(net, con);
  });
  EXPECT_EQ(kindOf(net.capReactance[1]), "-inf");
  EXPECT_TRUE(sameBits(net.indReactance[1], 0));
  EXPECT_EQ(kindOf(net.rin), "NaN");
  EXPECT_EQ(kindOf(net.xin), "NaN");
  EXPECT_EQ(kindOf(net.swr), "NaN");
  EXPECT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(kindOf(net.lossFraction), "NaN");
  EXPECT_EQ(kindOf(net.r0True), "+inf");  // an infinite C1 reactance passes the R0 test
  EXPECT_EQ(kindOf(net.vC1), "+inf");
  EXPECT_EQ(kindOf(net.vC2), "NaN");
  EXPECT_TRUE(headless.tones.tones.empty());
}

}  // namespace
}  // namespace peldor::testing
