// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/power_limits.h"

#include <cmath>
#include <limits>

namespace peldor::circuit {

namespace {

// The power at which figure, seen at powerW, reaches its rating.
double powerAtRating(double powerW, double figure, double rating) {
  if (std::isinf(rating) || figure == 0) return std::numeric_limits<double>::infinity();
  const double ratio = rating / figure;
  return powerW * ratio * ratio;
}

}  // namespace

PowerLimit maxPower(const Analysis& analysis, const PartRatings& ratings) {
  if (!acceptsPower(analysis)) return {0, LimitingPart::None};
  const double powerW = analysis.conditions.powerW;
  PowerLimit limit;
  const auto consider = [&](double figure, double rating, LimitingPart part) {
    const double power = powerAtRating(powerW, figure, rating);
    if (power < limit.powerW) limit = {power, part};
  };
  consider(analysis.c1.vPeakV, ratings.vMaxPeakV, LimitingPart::C1);
  consider(analysis.c2.vPeakV, ratings.vMaxPeakV, LimitingPart::C2);
  consider(analysis.l.iRmsA, ratings.iMaxRmsA, LimitingPart::Coil);
  return limit;
}

}  // namespace peldor::circuit
