// The analysis against ngspice's AC analysis: for a table of networks (lossless and lossy parts,
// resistive and reactive loads, 1.8 to 30 MHz) Zin and each part's current and voltage agree to
// 1e-8 relative. ngspice is driven with 1 V and its figures scaled to the power wanted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "circuit/analysis.h"

namespace peldor::circuit {
namespace {

struct SpiceCase {
  const char* name;
  Network network;
  Conditions conditions;
};

// Conditions{frequency MHz, load, Z0, {coil Q, capacitor Q}, power W}
const SpiceCase kCases[] = {
    {"Lossless160m", {300, 150, 10}, {1.85, {12.5, 80}, 50, {kLossless, kLossless}, 100}},
    {"CoilLoss80m", {76, 120, 2.2}, {3.573, {25, -30}, 50, {100, kLossless}, 1000}},
    {"BothLosses40m", {454.7, 1709.3, 0.832}, {7, {25, -30}, 50, {200, 1000}, 400}},
    {"HighLoad20m", {85.9, 45.5, 1.25}, {14.2, {200, 50}, 50, {150, 500}, 100}},
    {"CapacitiveLoad15m", {60, 35, 0.9}, {21.1, {300, -150}, 50, {100, 2000}, 1500}},
    {"LowLoad10m", {220, 410, 0.35}, {29.7, {10, 5}, 75, {300, kLossless}, 50}},
    {"Resistive30MHz", {40, 40, 0.5}, {30, {50, 0}, 50, {kLossless, 800}, 100}},
};

std::string number(double value) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%.17g", value);
  return text.data();
}

// A loss resistor; a lossless part's is a wire (ngspice takes a zero resistor as 1 milliohm).
std::string lossResistor(const std::string& name, const std::string& nodes, double ohms) {
  return (ohms > 0 ? "R" + name + " " + nodes + " " + number(ohms)
                   : "VW" + name + " " + nodes + " DC 0") +
         "\n";
}

// A capacitor of reactance magnitude x (its loss resistor in series), a coil, or a resistor.
std::string netlist(const SpiceCase& c) {
  const double omega = 2 * std::numbers::pi * c.conditions.frequencyMhz * 1e6;
  const double x1 = 1 / (omega * c.network.c1Pf * 1e-12);
  const double x2 = 1 / (omega * c.network.c2Pf * 1e-12);
  const double xl = omega * c.network.lUh * 1e-6;
  const Complex load = c.conditions.loadOhm;
  std::ostringstream n;
  n << "tee\n"
    << "V1 in 0 DC 0 AC 1\n"
    << "VA in a DC 0\n"
    << "C1 a a1 " << number(c.network.c1Pf * 1e-12) << "\n"
    << lossResistor("C1", "a1 n", x1 / c.conditions.q.capacitor) << "VL n l1 DC 0\n"
    << lossResistor("L", "l1 l2", xl / c.conditions.q.coil) << "L1 l2 0 "
    << number(c.network.lUh * 1e-6) << "\n"
    << "VB n b DC 0\n"
    << "C2 b b1 " << number(c.network.c2Pf * 1e-12) << "\n"
    << lossResistor("C2", "b1 o", x2 / c.conditions.q.capacitor) << "RLOAD o p "
    << number(load.real()) << "\n";
  if (load.imag() > 0)
    n << "LLOAD p 0 " << number(load.imag() / omega) << "\n";
  else if (load.imag() < 0)
    n << "CLOAD p 0 " << number(1 / (omega * -load.imag())) << "\n";
  else
    n << "VP p 0 DC 0\n";
  n << ".control\nset numdgt=17\n"
    << "ac lin 1 " << number(c.conditions.frequencyMhz * 1e6) << " "
    << number(c.conditions.frequencyMhz * 1e6) << "\n"
    << "print v(a) v(n) v(o) i(va) i(vl) i(vb)\n.endc\n.end\n";
  return n.str();
}

// "v(n) = re,im" lines of ngspice's print, by vector name.
std::map<std::string, Complex> runNgspice(const std::string& text) {
  char pattern[] = "/tmp/peldor-ngspice-XXXXXX";
  const char* directory = mkdtemp(pattern);
  EXPECT_NE(directory, nullptr);
  const std::filesystem::path file = std::filesystem::path(directory) / "tee.cir";
  std::ofstream(file) << text;
  const std::string command = "ngspice -b " + file.string() + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::map<std::string, Complex> values;
  std::array<char, 512> line{};
  while (pipe && std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
    std::string_view view(line.data());
    const std::size_t equals = view.find(" = ");
    const std::size_t comma = view.find(',', equals);
    if (equals == std::string_view::npos || comma == std::string_view::npos) continue;
    const std::string name(view.substr(0, equals));
    const double re =
        std::strtod(std::string(view.substr(equals + 3, comma - equals - 3)).c_str(), nullptr);
    const double im = std::strtod(std::string(view.substr(comma + 1)).c_str(), nullptr);
    values[name] = {re, im};
  }
  if (pipe) pclose(pipe);
  std::filesystem::remove_all(directory);
  return values;
}

double relativeError(Complex ours, Complex theirs) {
  return std::abs(ours - theirs) / std::abs(theirs);
}

void PrintTo(const SpiceCase& c, std::ostream* out) {
  *out << c.name;
}

class AgainstNgspice : public ::testing::TestWithParam<SpiceCase> {};

TEST_P(AgainstNgspice, ZinCurrentsAndVoltagesAgree) {
  const SpiceCase& c = GetParam();
  const std::map<std::string, Complex> spice = runNgspice(netlist(c));
  for (const char* name : {"v(a)", "v(n)", "v(o)", "i(va)", "i(vl)", "i(vb)"})
    ASSERT_EQ(spice.count(name), 1u) << "ngspice printed no " << name;

  // At 1 V the accepted power is Re(conj I1); currents and voltages scale with its square root,
  // and turning by I1's phase puts them on the analysis's reference.
  const Complex i1 = spice.at("i(va)");
  const Complex zin = 1.0 / i1;
  const Complex scale = std::sqrt(c.conditions.powerW / zin.real()) / i1;
  const Complex vn = spice.at("v(n)");

  const Analysis ours = analyse(c.network, c.conditions);
  constexpr double kTolerance = 1e-8;
  EXPECT_LT(relativeError(ours.zinOhm, zin), kTolerance);
  EXPECT_LT(relativeError(ours.c1.current, i1 * scale), kTolerance);
  EXPECT_LT(relativeError(ours.l.current, spice.at("i(vl)") * scale), kTolerance);
  EXPECT_LT(relativeError(ours.c2.current, spice.at("i(vb)") * scale), kTolerance);
  EXPECT_LT(relativeError(ours.c1.voltage, (spice.at("v(a)") - vn) * scale), kTolerance);
  EXPECT_LT(relativeError(ours.l.voltage, vn * scale), kTolerance);
  EXPECT_LT(relativeError(ours.c2.voltage, (vn - spice.at("v(o)")) * scale), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Networks, AgainstNgspice, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace peldor::circuit
