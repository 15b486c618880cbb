// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of several frequencies: a chart per frequency with its own loads and circles, and one
// loss colour scale over all of them, or the one --loss-scale fixes.
#include "output/bands_svg.h"

#include <gtest/gtest.h>

#include "output/coverage_svg.h"
#include "tests/output/xml_check.h"

namespace peldor::output {
namespace {

using testing_xml::saveDocument;
using testing_xml::xmlProblems;
using testing_xml::xpathNumber;
using testing_xml::xpathString;

constexpr const char* kRed = "#d73027";     // the top of the bar
constexpr const char* kYellow = "#fee08b";  // its middle
constexpr const char* kGreen = "#1a9850";   // 0 dB

// Band 1 has a load of 1 dB, band 2 the run's worst, 2 dB; band 3 is a grid; band 4 matches none.
BandsPlot fourBands() {
  BandsPlot plot{"Coverage", "test tuner", "test loads", 50.0, std::nullopt, {}};
  plot.bands.push_back({3.6,
                        {2, 3},
                        3,
                        {{{100, 0}, true, 0.0},
                         {{25, 0}, true, 1.0},
                         {{150, 0}, true, 0.5},
                         {{16.7, 0}, false, NAN}}});
  plot.bands.push_back({7.1, {2, 3}, 1, {{{100, 0}, true, 2.0}, {{25, 0}, false, NAN, true}}});
  plot.bands.push_back({14.2, {}, 1, {{{50, 20}, true, 0.0}}});
  plot.bands.push_back({28.5, {5}, 0, {{{250, 0}, false, NAN}}});
  return plot;
}

TEST(BandsSvg, DrawsAChartPerFrequencyWithItsOwnLoadsAndCircles) {
  const std::string path = saveDocument(bandsSvg(fourBands()), "bands.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='smith-grid'])"), 4);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-1']/*[@class='matched'])"), 3);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-1']/*[@class='unmatched'])"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-2']/*[@class='over-voltage'])"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-4']/*[@class='matched'])"), 0);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='swr-circle'])"), 5);
  EXPECT_EQ(xpathNumber(path, "count(//*[text()='3.6 MHz: 3 of 4 matched'])"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[text()='28.5 MHz: 0 of 4 matched'])"), 0);
  EXPECT_EQ(xpathNumber(path, "count(//*[text()='28.5 MHz: 0 of 1 matched'])"), 1);
  // Each chart's markers are clipped to its own disc.
  EXPECT_EQ(xpathString(path, "string(//*[@id='loads-3']/@clip-path)"), "url(#smith-disc-3)");
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='smith-disc-3'])"), 1);
  // One key for the circles of every chart, each SWR once.
  EXPECT_EQ(xpathNumber(path, "count(//*[text()='SWR 2, 3, 5 circles'])"), 1);
}

// Band 1's 1 dB load is the middle of a bar that runs to band 2's 2 dB: a colour means the same
// loss on every chart.
TEST(BandsSvg, ColoursEveryChartOnOneScale) {
  const std::string path = saveDocument(bandsSvg(fourBands()), "bands-scale.svg");
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-1']/*[@fill='" + std::string(kYellow) + "'])"),
            1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-2']/*[@fill='" + std::string(kRed) + "'])"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='" + std::string(kRed) + "'])"),
            1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-3']/*[@fill='" + std::string(kGreen) + "'])"),
            1);
}

// Fixed from 0 to 4 dB, the worst load (2 dB) is the bar's middle and the top is labelled 4;
// fixed below the losses, every loss past the top takes its colour.
TEST(BandsSvg, LossScaleFixesTheBarsEnds) {
  BandsPlot plot = fourBands();
  plot.lossScale = LossScale{0, 4};
  std::string path = saveDocument(bandsSvg(plot), "bands-fixed.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads-2']/*[@fill='" + std::string(kYellow) + "'])"),
            1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='" + std::string(kRed) + "'])"),
            0);
  EXPECT_EQ(xpathNumber(path, "count(//*[text()='4'])"), 1);  // no Smith chart label is 4

  plot.lossScale = LossScale{0.5, 0.75};
  path = saveDocument(bandsSvg(plot), "bands-low.svg");
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='" + std::string(kRed) + "'])"),
            2);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='" + std::string(kGreen) + "'])"),
            3);
}

TEST(CoverageSvg, LossScaleFixesTheSingleChartsBarToo) {
  CoveragePlot plot{"Coverage", "ant.s1p", 50.0, std::nullopt, {{{25, -30}, true, 4.0}}};
  EXPECT_NE(coverageSvg(plot).find(std::string("fill=\"") + kRed), std::string::npos);
  plot.lossScale = LossScale{0, 8};
  const std::string path = saveDocument(coverageSvg(plot), "coverage-fixed.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='" + std::string(kYellow) + "'])"),
            1);
}

}  // namespace
}  // namespace peldor::output
