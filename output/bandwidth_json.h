// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's SWR bands as the "bandwidth" member of its JSON document.
#pragma once

#include <string>

#include "circuit/sweep.h"

namespace peldor::output {

// `,\n  "bandwidth": {...}`: each band's low and high edge in MHz, null beyond the sweep; a
// band the sweep never enters is null.
void appendBandwidthMember(std::string& out, const circuit::SweepBands& bands);

}  // namespace peldor::output
