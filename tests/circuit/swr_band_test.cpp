// SPDX-License-Identifier: GPL-3.0-or-later
// The SWR band edges: interpolated crossings on reflection magnitude, edges beyond the sweep, and
// no band at all.
#include "circuit/swr_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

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

// The walk out from the least SWR over the whole sweep held at once, the band's definition.
std::optional<SwrEdges> walkedBand(const std::vector<double>& f, const std::vector<double>& swr,
                                   double threshold) {
  const auto reflection = [](double s) { return std::isfinite(s) ? (s - 1) / (s + 1) : 1.0; };
  const auto crossing = [&](std::size_t in, std::size_t out) {
    const double share = (reflection(threshold) - reflection(swr[in])) /
                         (reflection(swr[out]) - reflection(swr[in]));
    return std::lerp(f[in], f[out], share);
  };
  const std::size_t least =
      static_cast<std::size_t>(std::min_element(swr.begin(), swr.end()) - swr.begin());
  if (!(swr[least] < threshold)) return std::nullopt;
  SwrEdges edges;
  std::size_t low = least;
  while (low > 0 && swr[low - 1] < threshold) --low;
  if (low > 0) edges.lowMhz = crossing(low, low - 1);
  std::size_t high = least;
  while (high + 1 < swr.size() && swr[high + 1] < threshold) ++high;
  if (high + 1 < swr.size()) edges.highMhz = crossing(high, high + 1);
  return edges;
}

// Point by point, the band is the same to the bit as walked over the whole sweep: on curves
// with several dips, ties for the least, runs at both ends and infinite SWRs.
TEST(SwrBand, FoundPointByPointIsTheBandOfTheWholeSweep) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> swrOf(1.0, 3.0);
  for (int trial = 0; trial < 2000; ++trial) {
    const std::size_t count = 1 + random() % 12;
    std::vector<double> f;
    std::vector<double> swr;
    for (std::size_t i = 0; i < count; ++i) {
      f.push_back(1 + 0.25 * static_cast<double>(i));
      const unsigned kind = random() % 8;
      swr.push_back(kind == 0   ? std::numeric_limits<double>::infinity()
                    : kind == 1 ? 1.25
                                : swrOf(random));
    }
    for (const double threshold : {1.5, 2.0}) {
      const auto expected = walkedBand(f, swr, threshold);
      const auto found = swrEdges(f, swr, threshold);
      ASSERT_EQ(found.has_value(), expected.has_value()) << trial;
      if (!expected) continue;
      EXPECT_EQ(found->lowMhz, expected->lowMhz) << trial;
      EXPECT_EQ(found->highMhz, expected->highMhz) << trial;
    }
  }
}

}  // namespace
}  // namespace peldor::circuit
