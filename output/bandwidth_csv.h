// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's bandwidth after its CSV rows, as a block of comment lines, so that a reader that
// skips lines from '#' (pandas' comment='#', R's comment.char) still reads the rows alone:
//
//   # bandwidth: band,low_mhz,high_mhz (an empty edge lies beyond the sweep; none: nowhere in it)
//   # swr_1_5,3.5812,3.6451
//   # swr_2,,3.7
#pragma once

#include <string>

#include "circuit/sweep.h"

namespace peldor::output {

void appendBandwidthComments(std::string& out, const circuit::SweepBands& bands);

}  // namespace peldor::output
