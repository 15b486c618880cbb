// SPDX-License-Identifier: GPL-3.0-or-later
// The feed line against ngspice. With G = 0, ngspice's lossy line (LTRA) with the same R, L and C
// at each frequency: the input impedance and the currents at both ends to 1e-9 relative, for coax,
// twin lead and open-wire line from 1.8 to 54 MHz, up to tens of wavelengths long. The dielectric
// term G, which LTRA refuses, against a ladder of N lumped R, L, G, C sections, whose error falls
// as 1/N^2: two N extrapolated to N = infinity agree to 1e-6. And the whole station, the tuned
// T network into the line into the antenna, band by band: its losses end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "circuit/station.h"
#include "circuit/transmission_line.h"
#include "circuit/tune.h"
#include "tests/circuit/ngspice_ac.h"

namespace peldor::circuit {
namespace {

using testing_spice::number;

struct LineCase {
  const char* name;
  LineModel model;  // {Z0, VF, k1, k2}
  double lengthM;
  double frequencyMhz;
  Complex loadOhm;
};

double relativeError(Complex ours, Complex theirs) {
  return std::abs(ours - theirs) / std::abs(theirs);
}

// The load from node `from` to ground: its resistance, then the inductor or capacitor of its
// reactance at the frequency.
std::string loadElements(const std::string& from, Complex load, double frequencyMhz) {
  const double omega = 2 * std::numbers::pi * frequencyMhz * 1e6;
  std::ostringstream n;
  n << "RLOAD " << from << " q " << number(load.real()) << "\n";
  if (load.imag() > 0)
    n << "LLOAD q 0 " << number(load.imag() / omega) << "\n";
  else if (load.imag() < 0)
    n << "CLOAD q 0 " << number(1 / (omega * -load.imag())) << "\n";
  else
    n << "VQ q 0 DC 0\n";
  return n.str();
}

std::string control(double frequencyMhz) {
  const double hz = frequencyMhz * 1e6;
  return ".control\nset numdgt=17\nac lin 1 " + number(hz) + " " + number(hz) +
         "\nprint i(v1) i(vm)\n.endc\n.end\n";
}

// 1 V drives the line's input directly; VM is the ammeter in series with the load.
struct SpiceEnds {
  Complex inputCurrent;
  Complex loadCurrent;
};

SpiceEnds run(const std::string& netlist) {
  const std::string output = testing_spice::runNgspice(netlist);
  const auto values = testing_spice::phasors(output);
  if (!values.count("i(v1)") || !values.count("i(vm)")) {
    ADD_FAILURE() << "ngspice printed no currents:\n" << output;
    return {};
  }
  // ngspice's source current flows into its positive terminal: the line's input current is
  // its negative.
  return {-values.at("i(v1)"), values.at("i(vm)")};
}

SpiceEnds lossyLineElement(const LineCase& c) {
  const LineConstants k = lineConstants(c.model, c.frequencyMhz);
  std::ostringstream n;
  n << "* feed line\nV1 in 0 DC 0 AC 1\nO1 in 0 out 0 line\nVM out p DC 0\n"
    << loadElements("p", c.loadOhm, c.frequencyMhz) << ".model line ltra r=" << number(k.rOhmPerM)
    << " l=" << number(k.lHenryPerM) << " g=0 c=" << number(k.cFaradPerM)
    << " len=" << number(c.lengthM) << "\n"
    << control(c.frequencyMhz);
  return run(n.str());
}

// N symmetric T sections: half the series R and L, the shunt G and C, the other half.
SpiceEnds ladder(const LineCase& c, int sections) {
  const LineConstants k = lineConstants(c.model, c.frequencyMhz);
  const double dx = c.lengthM / sections;
  std::ostringstream n;
  n << "* feed line as a ladder\nV1 n0 0 DC 0 AC 1\n";
  for (int i = 0; i < sections; ++i) {
    const std::string s = std::to_string(i);
    const std::string next = "n" + std::to_string(i + 1);
    n << "RA" << s << " n" << s << " a" << s << " " << number(k.rOhmPerM * dx / 2) << "\n"
      << "LA" << s << " a" << s << " m" << s << " " << number(k.lHenryPerM * dx / 2) << "\n"
      << "RG" << s << " m" << s << " 0 " << number(1 / (k.gSiemensPerM * dx)) << "\n"
      << "C" << s << " m" << s << " 0 " << number(k.cFaradPerM * dx) << "\n"
      << "RB" << s << " m" << s << " b" << s << " " << number(k.rOhmPerM * dx / 2) << "\n"
      << "LB" << s << " b" << s << " " << next << " " << number(k.lHenryPerM * dx / 2) << "\n";
  }
  n << "VM n" << sections << " p DC 0\n"
    << loadElements("p", c.loadOhm, c.frequencyMhz) << control(c.frequencyMhz);
  return run(n.str());
}

// Our currents at both ends for 1 V at the input. lineFigures takes the input voltage as the
// phase reference, so dividing by it gives the figures of the 1 V drive at any power.
SpiceEnds ours(const LineCase& c) {
  const LineFigures f = lineFigures(c.model, c.lengthM, c.frequencyMhz, c.loadOhm, 100);
  return {f.input.current / f.input.voltage, f.load.current / f.input.voltage};
}

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

// G = 0: k2 is 0 in every case.
const LineCase kLtraCases[] = {
    {"Rg58At1_8MHzComplexZc", {50, 0.66, 1.5, 0}, 30, 1.8, {1000, 0}},
    {"Rg213ShortLoad160m", {50, 0.66, 0.6, 0}, 25, 1.85, {12.5, -300}},
    {"WindowLineDipole40m", {450, 0.91, 0.09, 0}, 20, 7.1, {800, 1200}},
    {"Rg8xQuarterWave20m", {50, 0.78, 1.2, 0}, 3.5, 14.2, {5, 20}},
    {"Rg6LowLoad10m", {75, 0.85, 1.4, 0}, 100, 28.5, {5, 20}},
    {"TwinLead15m", {300, 0.8, 0.5, 0}, 42, 21.2, {2500, -900}},
    {"Lmr400ManyWavelengths6m", {50, 0.85, 0.4, 0}, 500, 54, {200, -100}},
    {"OpenWireNearlyLossless6m", {600, 0.97, 0.004, 0}, 300, 54, {3000, -2000}},
    {"OpenWireLong160m", {600, 0.97, 0.01, 0}, 1000, 1.9, {20, 400}},
};

class AgainstLtra : public ::testing::TestWithParam<LineCase> {};

TEST_P(AgainstLtra, InputImpedanceAndCurrentsAtBothEndsAgree) {
  const LineCase& c = GetParam();
  const SpiceEnds spice = lossyLineElement(c);
  const Propagation line = propagation(lineConstants(c.model, c.frequencyMhz), c.frequencyMhz);
  constexpr double kTolerance = 1e-9;
  EXPECT_LT(
      relativeError(impedanceThroughLine(line, c.lengthM, c.loadOhm), 1.0 / spice.inputCurrent),
      kTolerance);
  const SpiceEnds mine = ours(c);
  EXPECT_LT(relativeError(mine.inputCurrent, spice.inputCurrent), kTolerance);
  EXPECT_LT(relativeError(mine.loadCurrent, spice.loadCurrent), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Lines, AgainstLtra, ::testing::ValuesIn(kLtraCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Lines whose dielectric loss matters: k2 well above 0.
const LineCase kLadderCases[] = {
    {"Rg213At50MHz", {50, 0.66, 1.3, 0.05}, 6, 50, {20, 35}},
    {"TwinLeadWetAt14MHz", {300, 0.8, 0.5, 0.2}, 15, 14.2, {1500, -700}},
    {"Rg58At3_6MHz", {50, 0.66, 1.5, 0.1}, 40, 3.6, {200, 0}},
};

class AgainstLadder : public ::testing::TestWithParam<LineCase> {};

TEST_P(AgainstLadder, ExtrapolatedLadderAgrees) {
  const LineCase& c = GetParam();
  constexpr int kSections = 200;
  const SpiceEnds coarse = ladder(c, kSections);
  const SpiceEnds fine = ladder(c, 2 * kSections);
  // Error ~ 1/N^2: (4 fine - coarse) / 3 cancels it.
  const auto extrapolated = [](Complex a, Complex b) { return (4.0 * b - a) / 3.0; };
  const Complex inputCurrent = extrapolated(coarse.inputCurrent, fine.inputCurrent);
  const Complex loadCurrent = extrapolated(coarse.loadCurrent, fine.loadCurrent);
  const Propagation line = propagation(lineConstants(c.model, c.frequencyMhz), c.frequencyMhz);
  constexpr double kTolerance = 1e-6;
  EXPECT_LT(relativeError(impedanceThroughLine(line, c.lengthM, c.loadOhm), 1.0 / inputCurrent),
            kTolerance);
  const SpiceEnds mine = ours(c);
  EXPECT_LT(relativeError(mine.inputCurrent, inputCurrent), kTolerance);
  EXPECT_LT(relativeError(mine.loadCurrent, loadCurrent), kTolerance);
  // Without its dielectric loss the line would be far off: the agreement is G's.
  LineCase withoutG = c;
  withoutG.model.k2 = 0;
  EXPECT_GT(relativeError(ours(withoutG).loadCurrent, loadCurrent), 1000 * kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Lines, AgainstLadder, ::testing::ValuesIn(kLadderCases),
                         [](const auto& param) { return std::string(param.param.name); });

// One antenna through 20 m of window line (G = 0), the tuner set for the least station loss at
// each band: the input impedance and the tuner's, the line's and the station's losses from one
// ngspice netlist of the T network (its coil's loss resistor in series), the line and the
// antenna. VT is the ammeter into the line, VM into the antenna. The antenna is inductive, so
// that ngspice's operating point finds a DC path from the line's input past C2.
TEST(StationAgainstLtra, EachBandsTunedStationAgreesEndToEnd) {
  const FeedLineSpec line{{450, 0.91, 0.09, 0}, 20};
  const Complex antenna{600, 300};
  const Tuner tuner{{25, 250}, {25, 250}, {0.3, 26}, {}};
  for (const double f : {1.85, 7.1, 14.2}) {
    SCOPED_TRACE(f);
    const Conditions conditions{f, loadAtTuner(line, f, antenna), 50, {100, kLossless}, 100};
    const TuneResult result = tune(conditions, tuner, Objective::LeastLoss);
    ASSERT_TRUE(result.matched());
    const Network& n = result.analysis.network;
    const StationResult ours = stationResult(line, antenna, result.analysis);

    const double omega = 2 * std::numbers::pi * f * 1e6;
    const LineConstants k = lineConstants(line.model, f);
    std::ostringstream netlist;
    netlist << "* station\nV1 in 0 DC 0 AC 1\nC1 in a " << number(n.c1Pf * 1e-12) << "\n"
            << "RL a b " << number(omega * n.lUh * 1e-6 / 100) << "\n"
            << "LL b 0 " << number(n.lUh * 1e-6) << "\n"
            << "C2 a t " << number(n.c2Pf * 1e-12) << "\nVT t u DC 0\nO1 u 0 out 0 line\n"
            << "VM out p DC 0\n"
            << loadElements("p", antenna, f) << ".model line ltra r=" << number(k.rOhmPerM)
            << " l=" << number(k.lHenryPerM) << " g=0 c=" << number(k.cFaradPerM)
            << " len=" << number(line.lengthM) << "\n"
            << ".control\nset numdgt=17\nac lin 1 " << number(f * 1e6) << " " << number(f * 1e6)
            << "\nprint i(v1) i(vt) v(u) i(vm)\n.endc\n.end\n";
    const std::string output = testing_spice::runNgspice(netlist.str());
    const auto v = testing_spice::phasors(output);
    ASSERT_TRUE(v.count("i(v1)") && v.count("i(vt)") && v.count("v(u)") && v.count("i(vm)"))
        << output;
    const Complex inputCurrent = -v.at("i(v1)");  // 1 V at the input
    const double inputW = inputCurrent.real();
    const double lineW = (v.at("v(u)") * std::conj(v.at("i(vt)"))).real();
    const double antennaW = std::norm(v.at("i(vm)")) * antenna.real();
    constexpr double kTolerance = 1e-9;
    EXPECT_LT(relativeError(result.analysis.zinOhm, 1.0 / inputCurrent), kTolerance);
    EXPECT_NEAR(ours.station.tunerLossDb, 10 * std::log10(inputW / lineW), kTolerance);
    EXPECT_NEAR(ours.station.lineLossDb, 10 * std::log10(lineW / antennaW), kTolerance);
    EXPECT_NEAR(ours.station.totalLossDb, 10 * std::log10(inputW / antennaW), kTolerance);
  }
}

}  // namespace
}  // namespace peldor::circuit
