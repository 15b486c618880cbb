// ngspice's AC analysis as an independent check of the engine: a netlist in, the real values of
// the printed expressions out, at 17 significant digits.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace peldor::testing_spice {

// Runs `netlist` (elements only) with one AC point at `frequencyHz` and prints `expressions`
// (e.g. "real(v(a))"); throws std::runtime_error when ngspice fails or leaves one out.
std::map<std::string, double> runAc(const std::string& netlist, double frequencyHz,
                                    const std::vector<std::string>& expressions);

// A value written for a netlist with every digit a double holds.
std::string spiceNumber(double value);

}  // namespace peldor::testing_spice
