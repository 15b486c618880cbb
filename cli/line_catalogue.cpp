// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in catalogue in dB per 100 m, made once, when a command first asks for a line.
#include "cli/line_catalogue.h"

#include <algorithm>
#include <cctype>

namespace peldor::cli {

namespace {

bool sameType(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<CatalogueLine> readCatalogue() {
  std::vector<CatalogueLine> lines;
  for (const PublishedLine& line : kPublishedLines) {
    std::vector<circuit::LossPoint> points;
    for (const PublishedLoss& loss : line.losses)
      points.push_back({loss.frequencyMhz, line.perFoot ? loss.db / kMetresPerFoot : loss.db});
    lines.push_back({line.type, line.name, line.source, line.z0Ohm, line.velocityFactor, points});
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
