// SPDX-License-Identifier: GPL-3.0-or-later
// The text chart under the sweep table, pinned as it looks.
#include "output/text_chart.h"

#include <gtest/gtest.h>

#include <limits>

namespace peldor::output {
namespace {

TEST(TextChart, DrawsOneBarPerPointOnTheSwrScale) {
  // The scale runs from 1 to 2 (the least top) in 32 eighths: 2 fills all four rows, 1.5 half
  // of them, 1.8 three rows and two eighths (25.6 rounded up), 1 the one eighth every bar has.
  const std::string chart =
      swrTextChart({3.5, 3.6, 3.7, 3.8, 3.9, 4.0}, {2.0, 1.5, 1.0, 1.25, 1.8, 2.0}, 6, 4);
  EXPECT_EQ(chart,
            "    SWR\n"
            "    2.0 ┤█   ▂█\n"
            "        │█   ██\n"
            "        │██  ██\n"
            "    1.0 ┤██▁███\n"
            "        └──────\n"
            "         3.5  4 MHz\n");
}

TEST(TextChart, WidensTheBarsOfAShortSweep) {
  // Three points in 14 columns: four columns each, the two left over not drawn.
  const std::string chart = swrTextChart({7.0, 7.1, 7.2}, {2.0, 1.0, 1.75}, 14, 2);
  EXPECT_EQ(chart,
            "    SWR\n"
            "    2.0 ┤████    ▄▄▄▄\n"
            "    1.0 ┤████▁▁▁▁████\n"
            "        └────────────\n"
            "         7        7.2 MHz\n");
}

TEST(TextChart, KeepsTheDipWhenPointsOutnumberColumns) {
  // 100 points into 10 columns: each bar is the least SWR of its ten points, so the one point of
  // SWR 1 at index 55 shows as the lowest bar, in the sixth column.
  std::vector<double> frequencies, swrs;
  for (int i = 0; i < 100; ++i) {
    frequencies.push_back(1.0 + i);
    swrs.push_back(i == 55 ? 1.0 : 10.0);
  }
  swrs[3] = std::numeric_limits<double>::infinity();
  const std::string chart = swrTextChart(frequencies, swrs, 10, 2);
  EXPECT_EQ(chart,
            "    SWR\n"
            "     10 ┤█████ ████\n"
            "      1 ┤█████▁████\n"
            "        └──────────\n"
            "         1      100 MHz\n");
}

TEST(TextChart, GrowsPastTenOnTheLogScaleOfThePlot) {
  // 1 to 50 in 32 eighths of log10: SWR 3 is 9 eighths, 40 is 31; no finite SWR stands full.
  const std::string chart = swrTextChart(
      {3.5, 3.6, 3.7, 3.8}, {1.0, 3.0, 40.0, std::numeric_limits<double>::infinity()}, 4, 4);
  EXPECT_EQ(chart,
            "    SWR (log scale)\n"
            "     50 ┤  ▇█\n"
            "        │  ██\n"
            "        │ ▁██\n"
            "      1 ┤▁███\n"
            "        └────\n"
            "         3.5 3.8 MHz\n");
}

}  // namespace
}  // namespace peldor::output
