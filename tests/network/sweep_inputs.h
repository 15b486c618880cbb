// SPDX-License-Identifier: GPL-3.0-or-later
// How many inputs a differential sweep of the web build's arithmetic draws: all of `full` in a
// tree configured with PELDOR_LONG_SWEEPS (one tree of the test command), a twentieth elsewhere.
// The full sweeps are most of a tree's test time; a short one draws the same first inputs from
// the same seed.
#pragma once

namespace peldor::testing {

constexpr int sweepInputs(int full) {
  return PELDOR_LONG_SWEEPS ? full : full / 20;
}

}  // namespace peldor::testing
