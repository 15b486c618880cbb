// SPDX-License-Identifier: GPL-3.0-or-later
// The feed-line catalogue: the lines of data/feed_lines.json, built into the program, each with
// its maker's figures and the matched-loss model fitted to them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/line_loss_fit.h"
#include "circuit/transmission_line.h"

namespace peldor::cli {

// A line as data/feed_lines.json gives it, in the maker's units; the build writes these.
struct PublishedLoss {
  double frequencyMhz;
  double db;
};
struct PublishedLine {
  const char* type;
  const char* name;
  const char* source;
  double z0Ohm;
  double velocityFactor;
  bool perFoot;  // dB per 100 ft, else per 100 m
  std::span<const PublishedLoss> losses;
};
extern const std::span<const PublishedLine> kPublishedLines;

struct CatalogueLine {
  std::string type;  // as --line names it: "RG-213", "window-450"
  std::string name;
  std::string source;
  double z0Ohm = 0;
  double velocityFactor = 0;
  std::vector<circuit::LossPoint> points;  // dB per 100 m, converted from the maker's units
};

// Every line, in the file's order, losses in dB per 100 m.
const std::vector<CatalogueLine>& lineCatalogue();

// The line of that type, case aside.
std::optional<CatalogueLine> findCatalogueLine(std::string_view type);

// "RG-58, RG-8X, ...": the types, for a message that lists them.
std::string catalogueTypes();

// The model of a line with these figures: k1 and k2 fitted to its points.
circuit::LineModel lineModel(double z0Ohm, double velocityFactor,
                             const std::vector<circuit::LossPoint>& points);

inline constexpr double kMetresPerFoot = 0.3048;

}  // namespace peldor::cli
