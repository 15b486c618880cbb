// SPDX-License-Identifier: GPL-3.0-or-later
// ngspice's AC analysis of the T network as an independent check of the engine: the netlist with
// an ammeter in each branch, one AC point, the phasors printed at 17 significant digits.
#pragma once

#include <map>
#include <string>

#include "circuit/types.h"

namespace peldor::testing_spice {

using circuit::Complex;

// What ngspice gives for the network under the conditions, scaled from its 1 V drive to the
// conditions' power and turned to take the input current's phase as reference, as the analysis
// does. Each voltage is across the whole part, its loss resistance included.
struct SpiceTee {
  Complex zinOhm;
  Complex c1Current, lCurrent, c2Current;
  Complex c1Voltage, lVoltage, c2Voltage;
};

// Throws std::runtime_error, with ngspice's output, when ngspice fails or leaves a value out.
SpiceTee simulateTee(const circuit::Network& network, const circuit::Conditions& conditions);

// A value written for a netlist with every digit a double holds.
std::string number(double value);
// ngspice's batch output for a netlist, written to a file in the build tree for the run.
std::string runNgspice(const std::string& netlist);
// The "name = re,im" lines of ngspice's print, by vector name.
std::map<std::string, Complex> phasors(const std::string& output);

}  // namespace peldor::testing_spice
