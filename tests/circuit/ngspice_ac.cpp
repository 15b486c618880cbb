// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the T network's netlist with its control block, running ngspice in batch mode and
// reading its "name = re,im" lines back.
#include "tests/circuit/ngspice_ac.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

namespace peldor::testing_spice {

// A value written for a netlist with every digit a double holds.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string runNgspice(const std::string& text) {
  static std::atomic<int> serial = 0;
  const std::filesystem::path path =
      std::filesystem::path(PELDOR_BUILD_DIR) /
      ("spice-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".cir");
  std::ofstream(path) << text;
  std::FILE* pipe = popen(("ngspice -b '" + path.string() + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run ngspice");
  std::string output;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, got);
  pclose(pipe);
  std::filesystem::remove(path);
  return output;
}

// "v(n) = re,im" lines of ngspice's print, by vector name.
std::map<std::string, Complex> phasors(const std::string& output) {
  std::map<std::string, Complex> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find(" = ");
    const std::size_t comma = line.find(',', equals);
    if (equals == std::string::npos || comma == std::string::npos) continue;
    values[line.substr(0, equals)] = {std::stod(line.substr(equals + 3, comma - equals - 3)),
                                      std::stod(line.substr(comma + 1))};
  }
  return values;
}

namespace {

// A loss resistor; a lossless part's is a wire (ngspice takes a zero resistor as 1 milliohm).
std::string lossResistor(const std::string& name, const std::string& nodes, double ohms) {
  return (ohms > 0 ? "R" + name + " " + nodes + " " + number(ohms)
                   : "VW" + name + " " + nodes + " DC 0") +
         "\n";
}

// Zero-volt sources VA, VL and VB are the ammeters of C1, the coil and C2; nodes a, n and o are
// the input, the centre and the load's end of C2.
std::string netlist(const circuit::Network& network, const circuit::Conditions& c) {
  const double omega = 2 * std::numbers::pi * c.frequencyMhz * 1e6;
  const double x1 = 1 / (omega * network.c1Pf * 1e-12);
  const double x2 = 1 / (omega * network.c2Pf * 1e-12);
  const double xl = omega * network.lUh * 1e-6;
  const double hz = c.frequencyMhz * 1e6;
  std::ostringstream n;
  n << "* workbench check\n"
    << "V1 in 0 DC 0 AC 1\n"
    << "VA in a DC 0\n"
    << "C1 a a1 " << number(network.c1Pf * 1e-12) << "\n"
    << lossResistor("C1", "a1 n", x1 / c.q.capacitor) << "VL n l1 DC 0\n"
    << lossResistor("L", "l1 l2", xl / c.q.coil) << "L1 l2 0 " << number(network.lUh * 1e-6) << "\n"
    << "VB n b DC 0\n"
    << "C2 b b1 " << number(network.c2Pf * 1e-12) << "\n"
    << lossResistor("C2", "b1 o", x2 / c.q.capacitor) << "RLOAD o p " << number(c.loadOhm.real())
    << "\n";
  if (c.loadOhm.imag() > 0)
    n << "LLOAD p 0 " << number(c.loadOhm.imag() / omega) << "\n";
  else if (c.loadOhm.imag() < 0)
    n << "CLOAD p 0 " << number(1 / (omega * -c.loadOhm.imag())) << "\n";
  else
    n << "VP p 0 DC 0\n";
  n << ".control\nset numdgt=17\n"
    << "ac lin 1 " << number(hz) << " " << number(hz) << "\n"
    << "print v(a) v(n) v(o) i(va) i(vl) i(vb)\n.endc\n.end\n";
  return n.str();
}

}  // namespace

SpiceTee simulateTee(const circuit::Network& network, const circuit::Conditions& conditions) {
  const std::string output = runNgspice(netlist(network, conditions));
  const std::map<std::string, Complex> values = phasors(output);
  for (const char* name : {"v(a)", "v(n)", "v(o)", "i(va)", "i(vl)", "i(vb)"}) {
    if (!values.count(name))
      throw std::runtime_error(std::string("ngspice printed no ") + name + ":\n" + output);
  }
  // At 1 V the accepted power is Re(conj I1); currents and voltages scale with its square root,
  // and turning by I1's phase puts them on the analysis's reference.
  const Complex i1 = values.at("i(va)");
  const Complex zin = 1.0 / i1;
  const Complex scale = std::sqrt(conditions.powerW / zin.real()) / i1;
  const Complex vn = values.at("v(n)");
  return {zin,
          i1 * scale,
          values.at("i(vl)") * scale,
          values.at("i(vb)") * scale,
          (values.at("v(a)") - vn) * scale,
          vn * scale,
          (vn - values.at("v(o)")) * scale};
}

}  // namespace peldor::testing_spice
