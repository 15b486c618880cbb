// SPDX-License-Identifier: GPL-3.0-or-later
// The options of coverage at several frequencies: --freq and --swr as lists, --bands NAME for a
// band set, and --loss-scale MIN:MAX to fix the plot's colours across runs.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "output/plot_inputs.h"

namespace peldor::cli {

struct BandOptions {
  std::string bands;
  std::string lossScale;
  CLI::Option* bandsOption = nullptr;
  CLI::Option* lossScaleOption = nullptr;

  // After --freq, --swr and --svg.
  void add(CLI::App& app);
  // Whether the run has several frequencies or several SWRs, from the options' texts.
  bool several(const std::string& frequency, const std::string& swr) const;
  // The frequencies, from --bands or the --freq list `frequency` (given or not).
  std::vector<double> frequencies(const CLI::Option* frequencyOption,
                                  const std::string& frequency) const;
  std::optional<output::LossScale> lossScaleValue() const;
};

// The SWRs of a --swr list, each from 1 to `most`.
std::vector<double> swrListValue(const std::string& text, double most);

}  // namespace peldor::cli
