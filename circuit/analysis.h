// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of one T network: input impedance and match, and what each part carries and
// loses at the power the input accepts.
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

Analysis analyse(const Network& network, const Conditions& conditions);

// The analysis less its two figures in decibels, the return loss and the loss (NaN here), for
// the searches, which compare SWRs, voltages and efficiencies: the logarithms were a sixth of a
// tune's time. addDecibels adds them, the bits analyse gives.
Analysis analyseForSearch(const Network& network, const Conditions& conditions);
void addDecibels(Analysis& analysis);

// The SWR of z against a real z0: infinite when Re z is not above zero. Taken from
// 1 - |G|^2 = 4 R Z0 / |z + Z0|^2, which stays exact where |G| rounds to 1.
double standingWaveRatio(Complex z, double z0);

}  // namespace peldor::circuit
