// A sweep of a lossy network into a reactive load against ngspice, one netlist per point: the
// loss resistances X/Q and the load's capacitor follow the frequency. Zin, and each part's
// current and voltage at the given power, agree to 1e-8 relative at every point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "circuit/sweep.h"
#include "tests/circuit/ngspice_ac.h"

namespace peldor::circuit {
namespace {

using testing_spice::runAc;
using testing_spice::spiceNumber;

constexpr double kRelative = 1e-8;

// The network as ngspice sees it: zero-volt sources as ammeters in each branch.
std::string netlistAt(const Network& network, const Conditions& c) {
  const double w = 2 * std::numbers::pi * c.frequencyMhz * 1e6;
  const double xC1 = 1 / (w * network.c1Pf * 1e-12);
  const double xC2 = 1 / (w * network.c2Pf * 1e-12);
  const double xL = w * network.lUh * 1e-6;
  const auto line = [](const std::string& name, const char* a, const char* b, double value) {
    return name + " " + a + " " + b + " " + spiceNumber(value) + "\n";
  };
  std::string netlist =
      "V1 in 0 AC 1\n" + line("R0", "in", "a", c.z0Ohm) + "VI1 a b DC 0\n" +
      line("C1", "b", "c1r", network.c1Pf * 1e-12) + line("RC1", "c1r", "m", xC1 / c.q.capacitor) +
      "VIL m l1 DC 0\n" + line("L1", "l1", "l2", network.lUh * 1e-6) +
      line("RL", "l2", "0", xL / c.q.coil) + "VI2 m c2a DC 0\n" +
      line("C2", "c2a", "c2r", network.c2Pf * 1e-12) +
      line("RC2", "c2r", "out", xC2 / c.q.capacitor) + line("RLOAD", "out", "ld", c.loadOhm.real());
  const double x = c.loadOhm.imag();
  netlist += x < 0 ? line("CLOAD", "ld", "0", -1 / (w * x)) : line("LLOAD", "ld", "0", x / w);
  return netlist;
}

std::complex<double> phasor(std::map<std::string, double>& values, const std::string& v) {
  return {values["real(" + v + ")"], values["imag(" + v + ")"]};
}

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
  const std::vector<Analysis> points = sweep(network, base, steps);
  ASSERT_EQ(points.size(), steps.size());

  const std::vector<std::string> printed = {
      "real(v(a))",   "imag(v(a))",   "real(i(vi1))",      "imag(i(vi1))",     "real(i(vil))",
      "imag(i(vil))", "real(i(vi2))", "imag(i(vi2))",      "real(v(b)-v(m))",  "imag(v(b)-v(m))",
      "real(v(m))",   "imag(v(m))",   "real(v(m)-v(out))", "imag(v(m)-v(out))"};
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(k);
    const Analysis& point = points[k];
    EXPECT_EQ(point.conditions.frequencyMhz, steps[k].frequencyMhz);
    auto values = runAc(netlistAt(network, point.conditions), steps[k].frequencyMhz * 1e6, printed);
    const std::complex<double> i1 = phasor(values, "i(vi1)");
    const std::complex<double> zin = phasor(values, "v(a)") / i1;
    expectRelative(point.zinOhm.real(), zin.real(), "Re Zin");
    expectRelative(point.zinOhm.imag(), zin.imag(), "Im Zin");
    // ngspice drives 1 V; currents and voltages scale with the root of the power.
    const double scale = std::sqrt(base.powerW / (zin.real() * std::norm(i1)));
    expectRelative(point.c1.iRmsA, scale * std::abs(i1), "I C1");
    expectRelative(point.l.iRmsA, scale * std::abs(phasor(values, "i(vil)")), "I L");
    expectRelative(point.c2.iRmsA, scale * std::abs(phasor(values, "i(vi2)")), "I C2");
    expectRelative(point.c1.vRmsV, scale * std::abs(phasor(values, "v(b)-v(m)")), "V C1");
    expectRelative(point.l.vRmsV, scale * std::abs(phasor(values, "v(m)")), "V L");
    expectRelative(point.c2.vRmsV, scale * std::abs(phasor(values, "v(m)-v(out)")), "V C2");
  }
}

}  // namespace
}  // namespace peldor::circuit
