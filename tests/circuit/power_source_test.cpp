// SPDX-License-Identifier: GPL-3.0-or-later
// A transmitter's power: the share the input takes by hand for plain loads, and the whole network
// fed from a Z0 source in ngspice, whose forward power is the source's available power.
#include "circuit/power_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "circuit/analysis.h"
#include "tests/circuit/ngspice_ac.h"

namespace peldor::circuit {
namespace {

TEST(PowerSource, TheInputTakesOneLessTheReflectedShare) {
  // 100 ohm on 50: G = 1/3, so 8/9 goes in. 25 - j30: 4 R Z0 / |Z + Z0|^2 = 5000 / 6525.
  EXPECT_EQ(acceptedFraction({100, 0}, 50), 8.0 / 9);
  EXPECT_EQ(acceptedFraction({25, -30}, 50), 5000.0 / 6525);
  EXPECT_EQ(acceptedFraction({50, 0}, 50), 1);
  EXPECT_EQ(acceptedFraction({0, 40}, 50), 0) << "a pure reactance takes nothing";
}

TEST(PowerSource, ATransmitterFeedsWhatTheInputTakesAndAtAnInputBasisNothingChanges) {
  Conditions conditions;
  conditions.frequencyMhz = 3.6;
  conditions.loadOhm = {25, -30};
  const Network network{150, 200, 3};
  const Analysis input = analyseFrom(network, conditions, {PowerBasis::Input, 400});
  EXPECT_EQ(input.conditions.powerW, 400);
  const Analysis fed = analyseFrom(network, conditions, {PowerBasis::Transmitter, 400});
  const double fraction = acceptedFraction(input.zinOhm, 50);
  ASSERT_LT(fraction, 0.5) << "a setting well off the match";
  EXPECT_EQ(fed.conditions.powerW, 400 * fraction);
  EXPECT_NEAR(forwardPowerW(fed), 400, 1e-12);
}

// The network behind a source of EMF E and internal resistance Z0: its available power
// E^2 / (4 Z0) is the forward power. ngspice's phasors are taken as RMS.
TEST(PowerSource, AgreesWithNgspiceFedFromAZ0Source) {
  struct Case {
    Network network;
    Conditions conditions;
  };
  const Case cases[] = {
      {{150, 200, 3}, {3.6, {25, -30}, 50, {100, kLossless}, 0}},
      {{80, 60, 1.2}, {14.2, {300, 150}, 50, {200, 1000}, 0}},
      {{400, 900, 0.9}, {7.1, {12.5, 80}, 75, {150, kLossless}, 0}},
  };
  constexpr double kForwardW = 250;
  for (const Case& c : cases) {
    const Conditions& k = c.conditions;
    const double omega = 2 * std::numbers::pi * k.frequencyMhz * 1e6;
    const double x1 = 1 / (omega * c.network.c1Pf * 1e-12);
    const double x2 = 1 / (omega * c.network.c2Pf * 1e-12);
    const double xl = omega * c.network.lUh * 1e-6;
    using testing_spice::number;
    // A lossless part's resistor is a wire: ngspice would not take a zero resistor as zero.
    const auto loss = [](const char* name, const char* nodes, double x, double q) {
      return (q == kLossless ? std::string("VW") + name + " " + nodes + " DC 0"
                             : std::string("R") + name + " " + nodes + " " + number(x / q)) +
             "\n";
    };
    std::ostringstream n;
    n << "* transmitter into the tee\n"
      << "V1 s 0 DC 0 AC " << number(2 * std::sqrt(k.z0Ohm * kForwardW)) << "\n"
      << "RS s in " << number(k.z0Ohm) << "\n"
      << "VA in a DC 0\n"
      << "C1 a a1 " << number(c.network.c1Pf * 1e-12) << "\n"
      << loss("C1", "a1 n", x1, k.q.capacitor) << loss("L", "n l1", xl, k.q.coil) << "L1 l1 0 "
      << number(c.network.lUh * 1e-6) << "\n"
      << "C2 n b1 " << number(c.network.c2Pf * 1e-12) << "\n"
      << loss("C2", "b1 o", x2, k.q.capacitor) << "RLOAD o p " << number(k.loadOhm.real()) << "\n";
    if (k.loadOhm.imag() > 0)
      n << "LLOAD p 0 " << number(k.loadOhm.imag() / omega) << "\n";
    else
      n << "CLOAD p 0 " << number(1 / (omega * -k.loadOhm.imag())) << "\n";
    const double hz = k.frequencyMhz * 1e6;
    n << ".control\nset numdgt=17\nac lin 1 " << number(hz) << " " << number(hz)
      << "\nprint v(a) i(va)\n.endc\n.end\n";
    const auto values = testing_spice::phasors(testing_spice::runNgspice(n.str()));
    ASSERT_TRUE(values.count("v(a)") && values.count("i(va)"));
    const Complex current = values.at("i(va)");
    const double accepted = std::real(values.at("v(a)") * std::conj(current));

    const Analysis ours = analyseFrom(c.network, k, {PowerBasis::Transmitter, kForwardW});
    EXPECT_NEAR(ours.conditions.powerW / accepted, 1, 1e-8);
    EXPECT_NEAR(ours.c1.iRmsA / std::abs(current), 1, 1e-8);
  }
}

}  // namespace
}  // namespace peldor::circuit
