// SPDX-License-Identifier: GPL-3.0-or-later
// The SWR band edges: interpolated crossings on reflection magnitude, edges beyond the sweep, and
// no band at all.
#include "circuit/swr_band.h"

#include <gtest/gtest.h>

#include <limits>

namespace peldor::circuit {
namespace {

const std::vector<double> kFrequencies = {1, 2, 3, 4, 5};

TEST(SwrBand, InterpolatesTheCrossingsOnEitherSideOfTheLeast) {
  const std::vector<double> swr = {3, 2, 1, 2, 3};
  // |g| of 1.5 is 0.2, of 2 is 1/3, of 1 is 0: the edge is 0.6 of the way from 3 to 2 MHz.
  const auto band = swrEdges(kFrequencies, swr, 1.5);
  ASSERT_TRUE(band);
  EXPECT_DOUBLE_EQ(*band->lowMhz, 2.4);
  EXPECT_DOUBLE_EQ(*band->highMhz, 3.6);
  // A point exactly on the threshold is not under it: that point is the edge.
  const auto atTwo = swrEdges(kFrequencies, swr, 2.0);
  EXPECT_EQ(*atTwo->lowMhz, 2.0);
  EXPECT_EQ(*atTwo->highMhz, 4.0);
}

TEST(SwrBand, EdgesBeyondTheSweepHaveNoValue) {
  const auto band = swrEdges(kFrequencies, {1.4, 1.2, 1.1, 1.3, 1.45}, 1.5);
  ASSERT_TRUE(band);
  EXPECT_FALSE(band->lowMhz);
  EXPECT_FALSE(band->highMhz);
  const auto oneSided = swrEdges(kFrequencies, {1.1, 1.2, 1.3, 1.8, 4}, 1.5);
  EXPECT_FALSE(oneSided->lowMhz);
  EXPECT_GT(*oneSided->highMhz, 3.0);
  EXPECT_LT(*oneSided->highMhz, 4.0);
}

TEST(SwrBand, NoBandWhenTheLeastSwrIsNotUnderTheThreshold) {
  EXPECT_FALSE(swrEdges(kFrequencies, {3, 2.5, 2, 2.5, 3}, 2.0));
  EXPECT_FALSE(swrEdges({}, {}, 2.0));
}

TEST(SwrBand, AnInfiniteSwrNeighbourStillGivesAnEdge) {
  const double inf = std::numeric_limits<double>::infinity();
  const auto band = swrEdges({1, 2}, {inf, 1}, 2.0);
  EXPECT_DOUBLE_EQ(*band->lowMhz, 2.0 - 1.0 / 3.0);
}

}  // namespace
}  // namespace peldor::circuit
