// SPDX-License-Identifier: GPL-3.0-or-later
// The most power a setting takes within its parts' ratings: a capacitor's peak voltage and the
// coil's RMS current. Every current and voltage of the network grows as the square root of the
// input power, so each rating gives a power of its own and the least of them binds.
#pragma once

#include <limits>

#include "circuit/types.h"

namespace peldor::circuit {

struct PartRatings {
  double vMaxPeakV = kLossless;  // across each capacitor
  double iMaxRmsA = kLossless;   // through the coil
};

enum class LimitingPart { None, C1, C2, Coil };

struct PowerLimit {
  double powerW = std::numeric_limits<double>::infinity();  // when no rating is given
  LimitingPart part = LimitingPart::None;
};

// From an analysis at any power above zero; where the input accepts no power there is no
// figure to scale and the limit is 0 W with no part named.
PowerLimit maxPower(const Analysis& analysis, const PartRatings& ratings);

}  // namespace peldor::circuit
