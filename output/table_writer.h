// SPDX-License-Identifier: GPL-3.0-or-later
// An analysis as a readable table: the conditions, the match, and each part's current,
// voltages and loss, with units in the headings.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "circuit/types.h"

namespace peldor::output {

// Lines of a command's own (a design's R0, a tune's verdict) come first, one per entry.
void writeTable(std::ostream& out, const circuit::Analysis& analysis,
                const std::vector<std::string>& leadLines = {});

// The lines above a many-row table, each with its line end, then a blank line.
void appendLeadLines(std::string& out, const std::vector<std::string>& leadLines);

// "25.000 - j30.000" ohm: a complex impedance for people, with the given decimals.
std::string impedanceText(circuit::Complex z, int decimals);

// "50.1234 - j12.5" ohm: an impedance the user gave, each part in its shortest exact form, so
// that a line that names it says what was typed.
std::string givenImpedanceText(circuit::Complex z);

}  // namespace peldor::output
