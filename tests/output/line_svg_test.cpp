// SPDX-License-Identifier: GPL-3.0-or-later
// The line's plot: the spiral from the antenna to the tuner's end on the chart of the line's
// impedance, and over a band the tuner's end across it and the loss against frequency.
#include "output/line_svg.h"

#include <gtest/gtest.h>

#include <sstream>

#include "output/smith_chart.h"
#include "output/svg_document.h"
#include "tests/output/xml_check.h"

namespace peldor::output {
namespace {

using testing_xml::saveDocument;
using testing_xml::xmlProblems;
using testing_xml::xpathNumber;
using testing_xml::xpathString;

const LineHeading kHeading{"window-450", "450 ohm window line", "20 m"};
const circuit::LineModel kWindowLine{450, 0.91, 0.12, 0};

// The first and last x,y pairs of a points attribute.
std::pair<std::string, std::string> ends(const std::string& points) {
  std::istringstream pairs(points);
  std::string first, last, pair;
  pairs >> first;
  last = first;
  while (pairs >> pair) last = pair;
  return {first, last};
}

std::string pointText(SvgPoint p) {
  return svgNumber(p.x) + "," + svgNumber(p.y);
}

TEST(LineSvg, SpiralsFromTheAntennaToTheTunersEnd) {
  const circuit::LineFigures f = circuit::lineFigures(kWindowLine, 20, 7.1, {800, 1200}, 400);
  const std::string path = saveDocument(lineSvg(kHeading, {f}), "line-spiral.svg");
  ASSERT_EQ(xmlProblems(path), "");
  const auto [first, last] = ends(xpathString(path, "string(//*[@class='spiral']/@points)"));
  // The chart of the page: centre (270, 320), radius 210, around the line's nominal Z0.
  const SmithChart chart({270, 320}, 210, 450);
  EXPECT_EQ(first, pointText(chart.at(f.loadOhm)));
  EXPECT_EQ(last, pointText(chart.at(f.inputOhm)));
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='loss'])"), 0);
}

TEST(LineSvg, ABandShowsTheTunersEndAndTheLoss) {
  std::vector<circuit::LineFigures> band;
  for (int i = 0; i < 30; ++i)
    band.push_back(circuit::lineFigures(kWindowLine, 20, 1.8 + i, {800, 1200}, 100));
  const std::string path = saveDocument(lineSvg(kHeading, band), "line-band.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='tuner-end'])"), 1);
  std::istringstream loss(xpathString(path, "string(//*[@class='loss']/@points)"));
  int points = 0;
  for (std::string pair; loss >> pair;) ++points;
  EXPECT_EQ(points, 30);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched-loss'])"), 1);
}

}  // namespace
}  // namespace peldor::output
