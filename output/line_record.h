// SPDX-License-Identifier: GPL-3.0-or-later
// A feed line's figures as record fields: the `line` object (type, length, Zc, losses, what the
// tuner sees, the SWR at both ends, the voltage and current maxima and where they lie, the power
// at the antenna) and the `station` object (the budget from the tuner's input to the antenna).
#pragma once

#include <string>

#include "circuit/station.h"
#include "output/record.h"

namespace peldor::output {

// The line as the command named it.
struct LineLabel {
  std::string type;
  double lengthM = 0;
};

void appendLineFields(Record& record, const LineLabel& label, const circuit::LineFigures& line);
void appendStationFields(Record& record, const circuit::StationFigures& station);
// The record's load becomes the antenna: with a line, the tuner's load is the line's input,
// which `line.z_tuner` gives.
void setLoadFields(Record& record, circuit::Complex antennaOhm);

// The record of the line alone: frequency_mhz, load, power_w, then the `line` object.
Record lineRecord(const LineLabel& label, const circuit::LineFigures& line);

}  // namespace peldor::output
