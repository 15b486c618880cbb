// The analysis of one T network: input impedance and match, and what each part carries and
// loses at the power the input accepts.
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

Analysis analyse(const Network& network, const Conditions& conditions);

// SWR from |reflection|: infinite from 1 up.
double standingWaveRatio(double reflectionMagnitude);

}  // namespace peldor::circuit
