// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep of a lossy network into a reactive load against ngspice, one netlist per point: the
// loss resistances X/Q and the load's capacitor follow the frequency. Zin, and each part's
// current and voltage at the given power, agree to 1e-8 relative at every point.
#include <gtest/gtest.h>

#include <cmath>

#include "circuit/sweep.h"
#include "tests/circuit/ngspice_ac.h"

namespace peldor::circuit {
namespace {

constexpr double kRelative = 1e-8;

void expectRelative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, kRelative * std::abs(expected)) << what;
}

TEST(SweepAgainstNgspice, LossyNetworkIntoAReactiveLoad) {
  const Network network{180, 240, 2.7};
  Conditions base;
  base.z0Ohm = 50;
  base.q = {120, 800};
  base.powerW = 400;
  std::vector<FrequencyLoad> steps;
  for (const double f : evenFrequencies(3.4, 4.0, 7)) steps.push_back({f, {18, -42}});
  steps.push_back({7.1, {300, 150}});  // an inductive load too
  const SweepPoints points = sweep(network, base, steps);
  ASSERT_EQ(points.size(), steps.size());

  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(k);
    const Analysis& point = points[k];
    EXPECT_EQ(point.conditions.frequencyMhz, steps[k].frequencyMhz);
    const testing_spice::SpiceTee spice = testing_spice::simulateTee(network, point.conditions);
    expectRelative(point.zinOhm.real(), spice.zinOhm.real(), "Re Zin");
    expectRelative(point.zinOhm.imag(), spice.zinOhm.imag(), "Im Zin");
    expectRelative(point.c1.iRmsA, std::abs(spice.c1Current), "I C1");
    expectRelative(point.l.iRmsA, std::abs(spice.lCurrent), "I L");
    expectRelative(point.c2.iRmsA, std::abs(spice.c2Current), "I C2");
    expectRelative(point.c1.vRmsV, std::abs(spice.c1Voltage), "V C1");
    expectRelative(point.l.vRmsV, std::abs(spice.lVoltage), "V L");
    expectRelative(point.c2.vRmsV, std::abs(spice.c2Voltage), "V C2");
  }
}

}  // namespace
}  // namespace peldor::circuit
