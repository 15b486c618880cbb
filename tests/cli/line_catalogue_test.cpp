// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue against its data sheets: every line's model, through the whole line arithmetic
// (R, L, G, C at the frequency, then alpha), reproduces each published point within 3 %; the
// catalogue has the lines a ham expects, each with a named source.
#include "cli/line_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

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

// What is built in is the source tree's data file, read here on a path of its own.
TEST(LineCatalogue, IsTheSourceTreesDataFile) {
  std::ifstream file(std::string(PELDOR_SOURCE_DIR) + "/data/feed_lines.json");
  const nlohmann::json lines = nlohmann::json::parse(file).at("lines");
  ASSERT_EQ(lines.size(), lineCatalogue().size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const nlohmann::json& line = lines[i];
    const CatalogueLine& built = lineCatalogue()[i];
    EXPECT_EQ(built.type, line["type"]);
    EXPECT_EQ(built.name, line["name"]);
    EXPECT_EQ(built.source, line["source"]);
    EXPECT_EQ(built.z0Ohm, line["z0_ohm"]);
    EXPECT_EQ(built.velocityFactor, line["velocity_factor"]);
    const bool perFoot = line.contains("loss_db_per_100ft");
    const nlohmann::json& losses = line[perFoot ? "loss_db_per_100ft" : "loss_db_per_100m"];
    ASSERT_EQ(built.points.size(), losses.size()) << built.type;
    for (std::size_t j = 0; j < losses.size(); ++j) {
      EXPECT_EQ(built.points[j].frequencyMhz, losses[j][0].get<double>());
      EXPECT_DOUBLE_EQ(built.points[j].dbPer100m,
                       losses[j][1].get<double>() / (perFoot ? kMetresPerFoot : 1.0));
    }
  }
}

}  // namespace
}  // namespace peldor::cli
