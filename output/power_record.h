// SPDX-License-Identifier: GPL-3.0-or-later
// What a result says of its power: where it came from (the input's accepted power, or a
// transmitter's forward power), the forward and reflected power at the input, and the most
// power the setting takes within its parts' ratings, with the part that binds.
#pragma once

#include <string>
#include <vector>

#include "circuit/power_limits.h"
#include "circuit/power_source.h"
#include "circuit/types.h"
#include "output/record.h"

namespace peldor::output {

struct PowerFacts {
  circuit::PowerSource source;
  circuit::PartRatings ratings;
};

// power_basis ("input" or "transmitter"), forward_power_w, reflected_power_w, max_power_w
// (in the basis's terms: accepted, or forward) and max_power_limited_by ("c1_voltage",
// "c2_voltage", "coil_current"); null where no rating is given.
void addPowerFields(Record& record, const circuit::Analysis& analysis, const PowerFacts& facts);

// analysisRecord with the power fields after it.
Record poweredAnalysisRecord(const circuit::Analysis& analysis, const PowerFacts& facts);

// The most power within the ratings in the basis's terms, and the part that binds.
circuit::PowerLimit maxPowerIn(const circuit::Analysis& analysis, const PowerFacts& facts);

// For a table: "Power: 100 W forward from a transmitter into 50 ohm; the input takes 91.8 W",
// and with a rating "3 kV across C2 is reached at 219 W forward".
std::vector<std::string> powerLines(const circuit::Analysis& analysis, const PowerFacts& facts);

std::string basisName(circuit::PowerBasis basis);
std::string limitingPartName(circuit::LimitingPart part);

}  // namespace peldor::output
