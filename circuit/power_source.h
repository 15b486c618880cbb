// SPDX-License-Identifier: GPL-3.0-or-later
// Where the power comes from: a power the network's input accepts, or a transmitter, a source of
// a forward power into Z0, whose reflected part the input sends back. Off a match the input
// takes less than the transmitter's forward power: W (1 - |G|^2).
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

enum class PowerBasis { Input, Transmitter };

struct PowerSource {
  PowerBasis basis = PowerBasis::Input;
  double watts = 100;  // accepted by the input, or the transmitter's forward power
};

// 1 - |G|^2 of z against a real z0, as 4 R Z0 / |z + Z0|^2: exact where |G| rounds to 1; 0 when
// Re z is not above zero.
double acceptedFraction(Complex z, double z0);

// The network analysed with the power `source` puts into its input.
Analysis analyseFrom(const Network& network, Conditions conditions, const PowerSource& source);
// The same setting, analysed again at the power `source` puts into it.
Analysis fedFrom(const Analysis& analysis, const PowerSource& source);

// The forward power that gives the analysis's accepted power: infinite where the input takes
// none of it.
double forwardPowerW(const Analysis& analysis);

}  // namespace peldor::circuit
