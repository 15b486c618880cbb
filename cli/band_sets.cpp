// SPDX-License-Identifier: GPL-3.0-or-later
// The band sets. The HF amateur bands, 160 m to 10 m, each at one frequency inside the part of
// the band that all three IARU regions share: the middle of 60 m (the 5.3515-5.3665 MHz
// allocation), 40 m (7.0-7.2), 30 m (10.1-10.15), 17 m (18.068-18.168) and 12 m (24.89-24.99);
// on the wider bands, where most stations work: 1.85 on 160 m (1.81-2.0), 3.6 on 80 m (3.5-3.8),
// 14.2 on 20 m (14.0-14.35), 21.2 on 15 m (21.0-21.45), 28.5 on 10 m (28.0-29.7). A tuner's reach
// changes slowly across a band, so one frequency stands for it.
#include "cli/band_sets.h"

#include <array>

#include "cli/option_values.h"
#include "cli/usage_error.h"
#include "output/number_text.h"

namespace peldor::cli {

namespace {

constexpr std::array kHfMhz = {1.85, 3.6, 5.36, 7.1, 10.12, 14.2, 18.12, 21.2, 24.94, 28.5};

}  // namespace

std::vector<double> bandSetValue(const std::string& name) {
  if (name == "hf") return {kHfMhz.begin(), kHfMhz.end()};
  throw UsageError(valueError("--bands", name, "not a band set (hf)"));
}

std::string bandSetsText() {
  std::string text = "hf:";
  for (std::size_t i = 0; i < kHfMhz.size(); ++i) {
    text += (i == 0 ? " " : ", ") + output::shortestText(kHfMhz[i]);
  }
  return text + " MHz";
}

}  // namespace peldor::cli
