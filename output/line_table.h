// SPDX-License-Identifier: GPL-3.0-or-later
// A feed line for people: the line alone as a table, and the one-line summaries that the tuner's
// tables carry when a line stands between the tuner and the antenna.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "circuit/station.h"

namespace peldor::output {

// "20 m of window-450 (450 ohm window line, 18 AWG (The Wireman 551))"
struct LineHeading {
  std::string type;
  std::string name;
  std::string lengthText;
};

// The line alone at one frequency: both ends, losses, SWRs, powers and the maxima.
void writeLineTable(std::ostream& out, const LineHeading& heading, const circuit::LineFigures& line,
                    const std::vector<std::string>& leadLines = {});

// "Line: 20 m of window-450; the tuner sees 61.07 - j121.65 ohm; SWR 6.05 at the antenna,
// 5.86 at the tuner; 1.9 kV peak 3.2 m from the antenna, 4.5 A RMS 10.1 m from it"
std::string lineSummary(const LineHeading& heading, const circuit::LineFigures& line);
// "Station: 400 W into the tuner; tuner 0.21 dB + line 0.85 dB = 1.06 dB; 313.5 W at the antenna"
std::string stationSummary(const circuit::StationFigures& station);

}  // namespace peldor::output
