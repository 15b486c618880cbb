// SPDX-License-Identifier: GPL-3.0-or-later
// The loss fit against what it claims: the least worst-case error, checked by a brute-force scan
// of (k1, k2); an exact fit through two points; one point all conductor loss.
#include "circuit/line_loss_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace peldor::circuit {
namespace {

double worst(const std::vector<LossPoint>& points, double k1, double k2) {
  double most = 0;
  for (const LossPoint& p : points)
    most = std::max(
        most, std::abs((k1 * std::sqrt(p.frequencyMhz) + k2 * p.frequencyMhz) / p.dbPer100m - 1));
  return most;
}

TEST(LossFit, OnePointIsAllConductorLoss) {
  const std::vector<LossPoint> one = {{30, 0.656}};
  const LossFit fit = fitLoss(one);
  EXPECT_DOUBLE_EQ(fit.k2, 0);
  EXPECT_NEAR(fit.k1 * std::sqrt(30.0), 0.656, 1e-15);
  EXPECT_NEAR(fit.worstRelativeError, 0, 1e-15);
}

TEST(LossFit, TwoPointsAreFittedExactly) {
  const std::vector<LossPoint> two = {{10, 1.8}, {100, 6.2}};
  const LossFit fit = fitLoss(two);
  EXPECT_GT(fit.k2, 0);
  EXPECT_NEAR(worst(two, fit.k1, fit.k2), 0, 1e-14);
}

// Points whose unconstrained best fit would want a negative k2 (loss growing slower than
// sqrt(f)) get k2 = 0, never a negative dielectric loss.
TEST(LossFit, NeverGivesANegativeTerm) {
  const std::vector<LossPoint> slow = {{1, 1}, {10, 2}, {100, 4}};
  const LossFit fit = fitLoss(slow);
  EXPECT_GE(fit.k1, 0);
  EXPECT_GE(fit.k2, 0);
}

TEST(LossFit, NoPointOfAFineScanHasASmallerWorstError) {
  const std::vector<std::vector<LossPoint>> sets = {
      {{10, 3.6}, {50, 8.2}, {100, 12.5}, {400, 27.6}, {1000, 47.6}},
      {{30, 2.3}, {50, 2.95}, {150, 4.92}, {450, 8.86}, {900, 12.8}},
      {{1, 1}, {10, 2}, {100, 4}},
      {{3.5, 0.8}, {7, 1.1}, {14, 1.7}, {28, 2.6}},
  };
  for (const std::vector<LossPoint>& points : sets) {
    const LossFit fit = fitLoss(points);
    EXPECT_NEAR(fit.worstRelativeError, worst(points, fit.k1, fit.k2), 1e-15);
    // A scan around the answer and out to twice each term.
    const double k1Top = 2 * std::max(fit.k1, 0.05);
    const double k2Top = 2 * std::max(fit.k2, 0.005);
    constexpr int kSteps = 400;
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; j <= kSteps; ++j) {
        const double k1 = k1Top * i / kSteps;
        const double k2 = k2Top * j / kSteps;
        ASSERT_GE(worst(points, k1, k2), fit.worstRelativeError - 1e-12) << k1 << " " << k2;
      }
    }
  }
}

}  // namespace
}  // namespace peldor::circuit
