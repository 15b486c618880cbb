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

// "25 - j30" ohm: a complex impedance for people.
std::string impedanceText(circuit::Complex z, int decimals);

}  // namespace peldor::output
