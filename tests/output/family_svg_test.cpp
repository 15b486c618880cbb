// SPDX-License-Identifier: GPL-3.0-or-later
// The family plot: a well-formed SVG document with a line for each stretch of each branch and
// part, a band under each run of points over a rating, the optimum ringed on all three curves,
// a dot at each tap of a tapped coil, and a plain notice when nothing matches.
#include "output/family_svg.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/output/xml_check.h"

namespace peldor::output {
namespace {

using testing_xml::saveDocument;
using testing_xml::xmlProblems;
using testing_xml::xpathNumber;

// Branch 1 in two stretches of three points, branch 2 in one of four whose last two are over a
// rating; the optimum is branch 2's first point.
FamilyPlot twoBranches() {
  FamilyPlot plot{"Every match for <200 + j300> & \"more\"",
                  "C1 20 to 400 pF",
                  {0.2, 28},
                  {20, 400},
                  {20, 400},
                  false,
                  {}};
  for (int i = 0; i < 6; ++i)
    plot.points.push_back({1, i < 3 ? 0 : 1, 4.0 + 3 * i, 400.0 - 50 * i, 100.0 - 10 * i,
                           0.1 + 0.1 * i, false, false});
  for (int i = 0; i < 4; ++i)
    plot.points.push_back(
        {2, 0, 8.5 + 0.5 * i, 400.0 - 10 * i, 280.0 + 40 * i, 0.07, i >= 2, i == 0});
  return plot;
}

// The elements with `condition`.
double count(const std::string& path, const std::string& condition) {
  return xpathNumber(path, "count(//*[" + condition + "])");
}

// The elements that are children of those with class `group`.
double inGroup(const std::string& path, const std::string& group) {
  return xpathNumber(path, "count(//*[@class='" + group + "']/*)");
}

TEST(FamilySvg, ALinePerStretchTheOverRatingBandAndTheOptimum) {
  const std::string path = saveDocument(familySvg(twoBranches()), "family.svg");
  ASSERT_EQ(xmlProblems(path), "");
  for (const char* part : {"c1", "c2", "loss"}) {
    SCOPED_TRACE(part);
    EXPECT_EQ(count(path, "@class='" + std::string(part) + "-branch-1'"), 2);
    EXPECT_EQ(count(path, "@class='" + std::string(part) + "-branch-2'"), 1);
  }
  // One run of two points over the rating, on each of the three curves.
  EXPECT_EQ(inGroup(path, "over-rating"), 3);
  EXPECT_EQ(count(path, "@class='optimum'"), 3);
  EXPECT_EQ(count(path, "@class='optimum-label'"), 1);
  EXPECT_EQ(count(path, "@class='range-end'"), 4);
  EXPECT_EQ(count(path, "@class='no-match'"), 0);
  EXPECT_EQ(xpathNumber(path, "count(//*[local-name()='text'][.='over a rating'])"), 1);
}

TEST(FamilySvg, ATappedCoilHasADotAtEachTap) {
  FamilyPlot plot = twoBranches();
  plot.tapped = true;
  plot.points.resize(3);
  plot.points.back().optimum = true;
  const std::string path = saveDocument(familySvg(plot), "family-taps.svg");
  ASSERT_EQ(xmlProblems(path), "");
  // Three curves of three taps, and the legend's ring.
  EXPECT_EQ(count(path, "local-name()='circle' and not(@class)"), 3 * 3 + 1);
  EXPECT_EQ(inGroup(path, "over-rating"), 0);
  EXPECT_EQ(xpathNumber(path, "count(//*[local-name()='text'][.='over a rating'])"), 0);
}

TEST(FamilySvg, NothingMatchedSaysSo) {
  FamilyPlot plot = twoBranches();
  plot.points = {{0, 0, 1.5, 20, 400, 0.38, false, true}};
  const std::string path = saveDocument(familySvg(plot), "family-none.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(count(path, "@class='no-match'"), 1);
  EXPECT_EQ(count(path, "local-name()='polyline' and starts-with(@class, 'c1-branch')"), 0);
  EXPECT_EQ(count(path, "@class='optimum'"), 0);
}

}  // namespace
}  // namespace peldor::output
