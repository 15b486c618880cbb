// SPDX-License-Identifier: GPL-3.0-or-later
// The coverage plot: each load drawn once, matched or not, and the SWR circle at its radius.
#include "output/coverage_svg.h"

#include <gtest/gtest.h>

#include "tests/output/xml_check.h"

namespace peldor::output {
namespace {

using testing_xml::saveDocument;
using testing_xml::xmlProblems;
using testing_xml::xpathNumber;

TEST(CoverageSvg, MarksEveryLoadMatchedOrNot) {
  CoveragePlot plot{"Coverage at 3.5 MHz", "72 loads on the SWR 10 circle", 50.0, 10.0, {}};
  for (int i = 0; i < 72; ++i) {
    const double phase = 2 * 3.141592653589793 * i / 72;
    const std::complex<double> g = 9.0 / 11.0 * std::polar(1.0, phase);
    plot.loads.push_back({50.0 * (1.0 + g) / (1.0 - g), i % 3 != 0, 4.0 * i / 71});
  }
  const std::string path = saveDocument(coverageSvg(plot), "coverage.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads']/*[@class='matched'])"), 48);
  EXPECT_EQ(xpathNumber(path, "count(//*[@id='loads']/*[@class='unmatched'])"), 24);
  // Radius 220 on the page, |g| = 9/11.
  EXPECT_EQ(xpathNumber(path, "number(//*[@class='swr-circle']/@r)"), 180);
  // The colour bar runs to 4 dB: the one load of 4 dB is red, and none is the green of 0 dB.
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='#d73027'])"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='#1a9850'])"), 0);
}

TEST(CoverageSvg, NoCircleWhenTheLoadsCameFromElsewhere) {
  const CoveragePlot plot{"Coverage", "ant.s1p", 50.0, std::nullopt, {{{25, -30}, true, 0.0}}};
  const std::string path = saveDocument(coverageSvg(plot), "no-circle.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='swr-circle'])"), 0);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='matched'][@fill='#1a9850'])"), 1);
}

}  // namespace
}  // namespace peldor::output
