// SPDX-License-Identifier: GPL-3.0-or-later
// Loads made from a rule at one frequency: the circle of constant SWR around Z0, and a grid of
// resistance by reactance. The command line checks the arguments; these take them as valid.
#pragma once

#include "loads/load_point.h"

namespace peldor::loads {

// `phases` loads of SWR `swr` against `z0Ohm`, reflection phase 360 i / phases degrees for
// i = 0 .. phases - 1, so that the first is R = z0 * swr, X = 0. Needs swr >= 1, phases >= 1.
LoadList swrCircleLoads(double frequencyMhz, double z0Ohm, double swr, int phases);
// Load number `i` of them, made alone, for runs of more loads than are worth holding.
LoadPoint swrCircleLoad(double frequencyMhz, double z0Ohm, double swr, int phases, int i);

struct ValueRange {
  double low;
  double high;
};

// steps x steps loads, R from r.low to r.high, and for each R, X from x.low to x.high, both ends
// exact. Needs steps >= 1; with one step, the low ends alone.
LoadList gridLoads(double frequencyMhz, ValueRange rOhm, ValueRange xOhm, int steps);
// Load number `i` (from 0 to steps * steps - 1) of them, made alone.
LoadPoint gridLoad(double frequencyMhz, ValueRange rOhm, ValueRange xOhm, int steps, long i);

}  // namespace peldor::loads
