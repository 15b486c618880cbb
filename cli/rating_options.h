// SPDX-License-Identifier: GPL-3.0-or-later
// --v-max and --i-max for a network given part by part: its parts' ratings, for the most power
// the setting takes within them.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "circuit/power_limits.h"

namespace peldor::cli {

struct RatingOptions {
  std::string vMax;
  std::string iMax;
  CLI::Option* vMaxOption = nullptr;
  CLI::Option* iMaxOption = nullptr;

  void add(CLI::App& app);
  circuit::PartRatings resolve() const;
};

// The help text of --i-max, shared with the tuner's options.
inline constexpr const char* kIMaxHelp =
    "RMS current rating of the coil, in A: the output gives the most power within it";

}  // namespace peldor::cli
