// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue against its data sheets: every line's model, through the whole line arithmetic
// (R, L, G, C at the frequency, then alpha), reproduces each published point within 3 %; the
// catalogue has the lines a ham expects, each with a named source.
#include "cli/line_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace peldor::cli {
namespace {

TEST(LineCatalogue, EveryLineReproducesItsDataSheetWithin3Percent) {
  for (const CatalogueLine& line : lineCatalogue()) {
    const circuit::LineModel model = lineModel(line.z0Ohm, line.velocityFactor, line.points);
    for (const circuit::LossPoint& point : line.points) {
      const circuit::LineFigures matched =
          circuit::lineFigures(model, 100, point.frequencyMhz, line.z0Ohm, 100);
      EXPECT_NEAR(matched.matchedLossDb / point.dbPer100m, 1, 0.03)
          << line.type << " at " << point.frequencyMhz << " MHz";
    }
  }
}

TEST(LineCatalogue, HasTheUsualLinesWithTheirSources) {
  for (const char* type : {"RG-58", "RG-8X", "RG-213", "LMR-400", "RG-6", "twin-lead-300",
                           "window-450", "open-wire-600"}) {
    const std::optional<CatalogueLine> line = findCatalogueLine(type);
    ASSERT_TRUE(line) << type;
    EXPECT_FALSE(line->source.empty()) << type;
    EXPECT_GT(line->velocityFactor, 0);
    EXPECT_LE(line->velocityFactor, 1);
    EXPECT_FALSE(line->points.empty());
  }
  EXPECT_EQ(findCatalogueLine("rg-213")->type, "RG-213");
  EXPECT_EQ(findCatalogueLine("RG-75"), std::nullopt);
}

// What is built in is the data file in the source tree, byte for byte.
TEST(LineCatalogue, IsTheSourceTreesDataFile) {
  std::ifstream file(std::string(PELDOR_SOURCE_DIR) + "/data/feed_lines.json");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_FALSE(text.str().empty());
  EXPECT_EQ(std::string(kFeedLineCatalogueJson), text.str());
}

}  // namespace
}  // namespace peldor::cli
