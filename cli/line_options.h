// SPDX-License-Identifier: GPL-3.0-or-later
// --line TYPE:LENGTH and the figures of a line of the user's own (--line-z0, --line-vf,
// --line-loss), from the command line over a tuner profile's "line" fields. A catalogue type takes
// its maker's figures; any of the three options given with it replaces that figure.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "circuit/line_loss_fit.h"
#include "circuit/station.h"

namespace peldor::cli {

// A feed line as the command asked for it.
struct FeedLine {
  std::string type;  // the catalogue's spelling, or "custom"
  std::string name;  // for headings: the catalogue's name, or "custom line"
  circuit::FeedLineSpec spec;
  std::string lengthText;  // as given: "20 m", "65 ft"
};

// The line fields a tuner profile may hold, as written there.
struct ProfileLine {
  std::string path;  // the profile, for messages
  std::optional<std::string> line;
  std::optional<double> z0Ohm;
  std::optional<double> velocityFactor;
  std::optional<std::string> loss;
};

// The line fields of the tuner profile at `path`; none when the path is empty.
ProfileLine profileLine(const std::string& path);

struct LineOptions {
  std::string line;
  std::string z0;
  std::string vf;
  std::string loss;
  CLI::Option* lineOption = nullptr;
  CLI::Option* z0Option = nullptr;
  CLI::Option* vfOption = nullptr;
  CLI::Option* lossOption = nullptr;

  void add(CLI::App& app);
  bool given() const { return lineOption->count() > 0; }
  // The line, or none when neither the options nor the profile give one. Throws UsageError.
  std::optional<FeedLine> resolve(const ProfileLine& profile = {}) const;
};

// The parts of the option values, each throwing a UsageError that names `option`.
struct LineChoice {
  std::string type;
  double lengthM = 0;
  std::string lengthText;
};
LineChoice lineChoiceValue(const std::string& option, const std::string& text);
// DB@MHZ[,DB@MHZ...]: dB per 100 m, or per 100 ft when written DB/100ft@MHZ.
std::vector<circuit::LossPoint> lossPointsValue(const std::string& option, const std::string& text);
double velocityFactorValue(const std::string& option, double value, const std::string& text);

}  // namespace peldor::cli
