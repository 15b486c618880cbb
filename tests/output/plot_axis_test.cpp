// SPDX-License-Identifier: GPL-3.0-or-later
// Axis ticks at 1, 2, 2.5, 5 x 10^n with the ends rounded outward, and the SWR axis from 1.
#include "output/plot_axis.h"

#include <gtest/gtest.h>

namespace peldor::output {
namespace {

// Joins an axis's tick labels into one string, so that a single comparison covers the number,
// order, values and printed form of the ticks. The tests put ordinary ranges through niceAxis and
// SWR ranges through swrAxis and swrAxisToFit, and for the SWR axes also check where fraction
// places a value, from 0 at SWR 1 to 1 at the top.
std::string labels(const PlotAxis& axis) {
  std::string text;
  for (const double tick : axis.ticks) {
    if (!text.empty()) text += ' ';
    text += axis.label(tick);
  }
  return text;
}

TEST(PlotAxis, TicksAreRoundAndCoverTheRange) {
  EXPECT_EQ(labels(niceAxis(3.5, 3.8)), "3.50 3.55 3.60 3.65 3.70 3.75 3.80");
  EXPECT_EQ(labels(niceAxis(0, 0.37)), "0.00 0.05 0.10 0.15 0.20 0.25 0.30 0.35 0.40");
  EXPECT_EQ(labels(niceAxis(1.8, 30)), "0 5 10 15 20 25 30");
  EXPECT_EQ(labels(niceAxis(0, 11, 6)), "0 2 4 6 8 10 12");
  EXPECT_EQ(labels(niceAxis(0, 9, 4)), "0.0 2.5 5.0 7.5 10.0");
  // The step is 25, so -3 goes down to -25 and 170 up to 175, with 0 still a tick.
  EXPECT_EQ(labels(niceAxis(-3, 170)), "-25 0 25 50 75 100 125 150 175");
  // A range of no width still gets an axis with a span.
  EXPECT_EQ(labels(niceAxis(7, 7)), "7.0 7.1 7.2 7.3 7.4 7.5 7.6 7.7");
}

// A span narrower than the doubles can step through in ticks (a sweep from 1 to the next double
// above it) gets an axis of its own width, in a few ticks, rather than no end of them.
TEST(PlotAxis, ASpanTooNarrowForItsTicksIsWidened) {
  const PlotAxis axis = niceAxis(1.0, 1.0000000000000002);
  EXPECT_LE(axis.ticks.size(), 9u);
  EXPECT_LE(axis.low, 1.0);
  EXPECT_GE(axis.high, 1.0000000000000002);
}

TEST(PlotAxis, SwrAxisStartsAtOneAndShowsTwo) {
  EXPECT_EQ(labels(swrAxis(1.3)), "1.0 1.2 1.4 1.6 1.8 2.0");
  EXPECT_EQ(labels(swrAxis(3.1)), "1.0 1.5 2.0 2.5 3.0 3.5");
  // This axis stops at 10 however large the SWR; swrAxisToFit grows instead.
  EXPECT_EQ(labels(swrAxis(400)), "1 2 4 6 8 10");
  EXPECT_EQ(swrAxis(400).fraction(1.0), 0.0);
}

TEST(PlotAxis, SwrAxisToFitReachesTheLargestSwr) {
  struct Case {
    double most;
    const char* labels;
  };
  // The last case has a tick every second decade, so 3e12 needs a top of 1e14.
  const Case cases[] = {
      {9.5, "1 2 4 6 8 10"},  // the 1-to-10 axis while it holds the curve
      {10.0, "1 2 4 6 8 10"},
      {12.2, "1 2 3 5 10 20"},
      {99.9, "1 2 3 5 10 20 30 50 100"},
      {150, "1 2 5 10 20 50 100 200"},
      {9000, "1 2 5 10 20 50 100 200 500 1000 2000 5000 1e4"},
      {716243, "1 10 100 1000 1e4 1e5 1e6"},
      {3e12, "1 100 1e4 1e6 1e8 1e10 1e12 1e14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.most);
    const PlotAxis axis = swrAxisToFit(c.most);
    EXPECT_EQ(labels(axis), c.labels);
    // Exactly 10 stays linear.
    EXPECT_EQ(axis.logarithmic, c.most > 10);
    EXPECT_EQ(axis.fraction(1.0), 0.0);
    EXPECT_EQ(axis.fraction(axis.high), 1.0);
    EXPECT_LE(axis.fraction(c.most), 1.0);
  }
  // Evenly spaced by ratio: 10 is halfway up an axis to 100.
  EXPECT_EQ(swrAxisToFit(99.9).fraction(10), 0.5);
}

}  // namespace
}  // namespace peldor::output
