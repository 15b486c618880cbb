// SPDX-License-Identifier: GPL-3.0-or-later
// Why a tune did not match, for every writer: the reason's name in JSON and CSV, the range ends
// that hold the nearest setting back, and the same for people.
#pragma once

#include <optional>
#include <string>

#include "circuit/tune.h"

namespace peldor::output {

// "out_of_range", "over_voltage" or "no_power_to_load"; none for a match.
std::optional<std::string> reasonName(const circuit::TuneResult& result);

// RangeEnd bits by name, "c1_max,l_min", and for a table's cell, "C1 max, L min"; empty for none.
std::string rangeEndNames(unsigned ends);
std::string rangeEndCell(unsigned ends);

// The binding ends, "c1_max,l_min" (a tapped coil is "l_tap"); none unless out of range.
std::optional<std::string> bindingNames(const circuit::TuneResult& result);

// The least capacitor peak voltage a match needs, when every match is over the limit.
std::optional<double> voltageNeeded(const circuit::TuneResult& result);

// One line: "C1 at its maximum (400 pF) and L at its minimum (0.2 µH) hold it back", "every
// match puts at least 3120 V peak across a capacitor", "the load takes no power (R = 0)";
// empty for a match.
std::string reasonSentence(const circuit::TuneResult& result);

// Short, for a table's cell: "C1 max, L min", "over V max: 3120 V", "no power to load".
std::string reasonCell(const circuit::TuneResult& result);

}  // namespace peldor::output
