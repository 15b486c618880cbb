// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of one T network: input impedance and match, and what each part carries and
// loses at the power the input accepts.
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

Analysis analyse(const Network& network, const Conditions& conditions);

// The SWR of z against a real z0: infinite when Re z is not above zero. Taken from
// 1 - |G|^2 = 4 R Z0 / |z + Z0|^2, which stays exact where |G| rounds to 1.
double standingWaveRatio(Complex z, double z0);

}  // namespace peldor::circuit
