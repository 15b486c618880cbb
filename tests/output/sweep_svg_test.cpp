// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep plot: a well-formed SVG 1.1 document with one curve point per sweep point, the band
// edges where they are, readable ticks, and the Smith grid on the unit circle.
#include "output/sweep_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "output/smith_chart.h"
#include "tests/output/xml_check.h"

namespace peldor::output {
namespace {

using testing_xml::polylinePoints;
using testing_xml::saveDocument;
using testing_xml::xmlProblems;
using testing_xml::xpathNumber;

// A resonance at 3.65 MHz seen through 50 ohm: the SWR dips to 1.1 and rises to either side.
SweepPlot resonance(int points) {
  SweepPlot plot{"Sweep of <my> \"tuner\" & antenna",
                 "C1 100 pF, L 5 uH, C2 120 pF",
                 50.0,
                 {},
                 std::nullopt,
                 std::nullopt};
  std::vector<double> frequencies, swrs;
  for (int i = 0; i < points; ++i) {
    const double f = 3.5 + 0.3 * i / (points - 1);
    const std::complex<double> zin(55.0, 2000.0 * (f / 3.65 - 3.65 / f));
    const double g = std::abs((zin - 50.0) / (zin + 50.0));
    plot.points.push_back({f, zin, (1 + g) / (1 - g), 0.2 + 10 * (f - 3.65) * (f - 3.65)});
    frequencies.push_back(f);
    swrs.push_back((1 + g) / (1 - g));
  }
  plot.swr15 = circuit::swrEdges(frequencies, swrs, 1.5);
  plot.swr2 = circuit::swrEdges(frequencies, swrs, 2.0);
  return plot;
}

TEST(SweepSvg, ParsesAndHoldsEveryPoint) {
  const SweepPlot plot = resonance(61);
  const std::string path = saveDocument(sweepSvg(plot), "sweep.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(polylinePoints(path, "swr-curve"), 61);
  EXPECT_EQ(polylinePoints(path, "loss-curve"), 61);
  EXPECT_EQ(polylinePoints(path, "zin-trace"), 61);
  ASSERT_TRUE(plot.swr2 && plot.swr2->lowMhz && plot.swr2->highMhz);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='band-edge'])"), 4);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='swr-line'])"), 2);
  EXPECT_EQ(xpathNumber(path, "count(//*[local-name()='title'][contains(., '<my>')])"), 1);
}

TEST(SweepSvg, FrequencyTicksAreRoundNumbersAcrossTheSweep) {
  const std::string path = saveDocument(sweepSvg(resonance(11)), "ticks.svg");
  std::string labels;
  for (const char* tick : {"3.50", "3.55", "3.60", "3.65", "3.70", "3.75", "3.80"}) {
    std::string query = "count(//*[@class='ticks']/*[local-name()='text'][.='";
    query += tick;
    query += "'])";
    labels += xpathNumber(path, query) == 1 ? '+' : '-';
  }
  EXPECT_EQ(labels, "+++++++");  // 3.50, 3.55, ... 3.80
}

TEST(SweepSvg, AnInfiniteSwrStaysANumberOnThePage) {
  SweepPlot plot = resonance(5);
  plot.points[0].swr = std::numeric_limits<double>::infinity();
  plot.points[0].lossDb = std::numeric_limits<double>::infinity();
  const std::string svg = sweepSvg(plot);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(xmlProblems(saveDocument(svg, "infinite.svg")), "");
}

TEST(SmithGrid, ReactanceArcsEndOnTheUnitCircleOnTheirOwnSide) {
  const SmithChart chart({200, 200}, 100, 50);
  SvgDocument svg(400, 400, "grid");
  chart.drawGrid(svg, "disc");
  const std::string text = svg.finish();
  int arcs = 0;
  int upper = 0;
  for (std::size_t at = text.find("d=\"M"); at != std::string::npos;
       at = text.find("d=\"M", at + 1)) {
    double x0 = 0, y0 = 0, r = 0, x1 = 0, y1 = 0;
    int sweep = 0;
    if (std::sscanf(text.c_str() + at, "d=\"M%lf,%lf A%lf,%*f 0 0 %d %lf,%lf", &x0, &y0, &r, &sweep,
                    &x1, &y1) != 6) {
      continue;  // not an arc
    }
    ++arcs;
    EXPECT_NEAR(std::hypot(x0 - 200, y0 - 200), 100, 0.01);
    EXPECT_NEAR(std::hypot(x1 - 200, y1 - 200), 100, 0.01);
    if (y1 < 200) ++upper;
  }
  EXPECT_EQ(arcs, 10);
  EXPECT_EQ(upper, 5);  // +jx above the real axis
  EXPECT_NE(text.find(">+j1</text>"), std::string::npos);
  EXPECT_NE(text.find(">-j0.5</text>"), std::string::npos);
}

}  // namespace
}  // namespace peldor::output
