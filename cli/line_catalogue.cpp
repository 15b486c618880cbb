// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the built-in catalogue, once, when a command first asks for a line.
#include "cli/line_catalogue.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace peldor::cli {

namespace {

using nlohmann::json;

bool sameType(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<circuit::LossPoint> pointsOf(const json& line) {
  std::vector<circuit::LossPoint> points;
  const bool perFoot = line.contains("loss_db_per_100ft");
  const json& table = perFoot ? line.at("loss_db_per_100ft") : line.at("loss_db_per_100m");
  for (const json& point : table) {
    const double db = point.at(1).get<double>();
    points.push_back({point.at(0).get<double>(), perFoot ? db / kMetresPerFoot : db});
  }
  return points;
}

std::vector<CatalogueLine> readCatalogue() {
  std::vector<CatalogueLine> lines;
  try {
    const json document = json::parse(kFeedLineCatalogueJson);
    for (const json& line : document.at("lines")) {
      lines.push_back({line.at("type").get<std::string>(), line.at("name").get<std::string>(),
                       line.at("source").get<std::string>(), line.at("z0_ohm").get<double>(),
                       line.at("velocity_factor").get<double>(), pointsOf(line)});
    }
  } catch (const json::exception& error) {
    throw std::logic_error(std::string("the built-in feed-line catalogue: ") + error.what());
  }
  return lines;
}

}  // namespace

const std::vector<CatalogueLine>& lineCatalogue() {
  static const std::vector<CatalogueLine> catalogue = readCatalogue();
  return catalogue;
}

std::optional<CatalogueLine> findCatalogueLine(std::string_view type) {
  for (const CatalogueLine& line : lineCatalogue())
    if (sameType(line.type, type)) return line;
  return std::nullopt;
}

std::string catalogueTypes() {
  std::string types;
  for (const CatalogueLine& line : lineCatalogue())
    types += (types.empty() ? "" : ", ") + line.type;
  return types;
}

circuit::LineModel lineModel(double z0Ohm, double velocityFactor,
                             const std::vector<circuit::LossPoint>& points) {
  circuit::LineModel model{z0Ohm, velocityFactor, 0, 0};
  const bool lossless = std::all_of(points.begin(), points.end(),
                                    [](const circuit::LossPoint& p) { return p.dbPer100m == 0; });
  if (!lossless) {
    const circuit::LossFit fit = circuit::fitLoss(points);
    model.k1 = fit.k1;
    model.k2 = fit.k2;
  }
  return model;
}

}  // namespace peldor::cli
