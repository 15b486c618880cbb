// SPDX-License-Identifier: GPL-3.0-or-later
// The matched-loss model k1 sqrt(f) + k2 f fitted to a line's published attenuation points: the
// fit whose worst relative error over the points is least, with k1 and k2 not below zero. One
// point is all conductor loss (k2 = 0).
#pragma once

#include <span>

namespace peldor::circuit {

struct LossPoint {
  double frequencyMhz = 0;
  double dbPer100m = 0;  // above zero
};

struct LossFit {
  double k1 = 0;
  double k2 = 0;
  double worstRelativeError = 0;  // |model / point - 1| at the worst point
};

// Needs at least one point, each with a frequency and a loss above zero.
LossFit fitLoss(std::span<const LossPoint> points);

}  // namespace peldor::circuit
