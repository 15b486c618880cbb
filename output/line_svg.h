// SPDX-License-Identifier: GPL-3.0-or-later
// The line's plot: on a Smith chart against the nominal Z0, the impedance along the line from the
// antenna to the tuner (one frequency: a spiral inwards as the line's loss tells), or the tuner's
// end across a band beside the antennas; and for a band, the matched loss and the loss at the
// load against frequency.
#pragma once

#include <string>
#include <vector>

#include "circuit/transmission_line.h"
#include "output/line_table.h"

namespace peldor::output {

// `points` in frequency order, at least one.
std::string lineSvg(const LineHeading& heading, const std::vector<circuit::LineFigures>& points);

}  // namespace peldor::output
