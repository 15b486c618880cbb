// SPDX-License-Identifier: GPL-3.0-or-later
// The SWR circle and grid generators, checked through the reflection coefficient that defines
// them, computed here the plain way.
#include "loads/generated_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace peldor::loads {
namespace {

// Checks the generated loads by working back from each impedance to where it should lie. Circle
// points are turned into reflection coefficients and compared in size and phase, and grid points
// are compared with ends and midpoints worked out by hand.
TEST(SwrCircle, LoadsLieOnTheCircleInPhaseOrder) {
  const LoadList loads = swrCircleLoads(3.5, 50.0, 10.0, 72);
  ASSERT_EQ(loads.size(), 72u);
  EXPECT_EQ(loads[0].impedanceOhm, std::complex<double>(500.0, 0.0));
  EXPECT_EQ(loads[36].impedanceOhm, std::complex<double>(5.0, 0.0));
  for (int i = 0; i < 72; ++i) {
    SCOPED_TRACE(i);
    const std::complex<double> z = loads[i].impedanceOhm;
    // An SWR of 10 means a magnitude of (10 - 1) / (10 + 1) = 9/11; point 0 shows it as 450/550
    // and point 36 as -45/55.
    const std::complex<double> g = (z - 50.0) / (z + 50.0);
    EXPECT_EQ(loads[i].frequencyMhz, 3.5);
    EXPECT_NEAR(std::abs(g), 9.0 / 11.0, 1e-14);
    // std::arg stays within half a turn of zero while the expected phase runs on to almost a full
    // one. At point 54 they are -90 and 270 degrees, and the remainder folds that whole turn to 0.
    const double turn =
        std::remainder(std::arg(g) - 2 * std::numbers::pi * i / 72, 2 * std::numbers::pi);
    EXPECT_NEAR(turn, 0.0, 1e-13);
  }
  // The upper half of the chart (positive phase) is inductive.
  EXPECT_GT(loads[18].impedanceOhm.imag(), 0.0);
  EXPECT_LT(loads[54].impedanceOhm.imag(), 0.0);
}

// S^2 + 1 and S^2 - 1 round to the same double for S = 1e8; the circle must not take their
// difference for the loads near phase 0.
TEST(SwrCircle, AHugeSwrKeepsEveryLoadFinite) {
  const double s = 1e8;
  const LoadList loads = swrCircleLoads(7.0, 50.0, s, 72);
  EXPECT_EQ(loads[0].impedanceOhm, std::complex<double>(50.0 * s, 0.0));
  EXPECT_EQ(loads[36].impedanceOhm, std::complex<double>(50.0 / s, 0.0));
  for (int i = 0; i < 72; ++i) {
    SCOPED_TRACE(i);
    const std::complex<double> z = loads[i].impedanceOhm;
    ASSERT_TRUE(std::isfinite(z.real()) && std::isfinite(z.imag()));
    EXPECT_GT(z.real(), 0.0);
    // 1 - |g|^2 = 4 R Z0 / |z + Z0|^2 = 4 S / (S + 1)^2, each side free of cancellation.
    EXPECT_NEAR(4 * 50.0 * z.real() / std::norm(z + 50.0), 4 * s / ((s + 1) * (s + 1)),
                1e-12 * 4e-8);
  }
}

TEST(SwrCircle, SwrOneIsZ0Everywhere) {
  for (const LoadPoint& load : swrCircleLoads(7.0, 75.0, 1.0, 5)) {
    EXPECT_EQ(load.impedanceOhm, std::complex<double>(75.0, 0.0));
  }
}

TEST(Grid, RunsXInsideRWithExactEnds) {
  // Both ranges are given so that rounding could miss the far end, and R runs downwards.
  const LoadList loads = gridLoads(14.0, {10.0, 0.3}, {-100.0, 0.7}, 3);
  ASSERT_EQ(loads.size(), 9u);
  const double r[] = {10.0, 5.15, 0.3};
  const double x[] = {-100.0, -49.65, 0.7};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // Index 5 is r[1] with x[2], so 5.15 and 0.7.
    EXPECT_DOUBLE_EQ(loads[i].impedanceOhm.real(), r[i / 3]);
    EXPECT_DOUBLE_EQ(loads[i].impedanceOhm.imag(), x[i % 3]);
  }
  // EXPECT_DOUBLE_EQ lets a few ulps pass, so the last corner is compared again exactly.
  EXPECT_EQ(loads[8].impedanceOhm, std::complex<double>(0.3, 0.7));
  // A single step has no interval to divide, and must give the start of both ranges.
  EXPECT_EQ(gridLoads(14.0, {10.0, 20.0}, {5.0, 6.0}, 1).front().impedanceOhm,
            std::complex<double>(10.0, 5.0));
}

}  // namespace
}  // namespace peldor::loads
