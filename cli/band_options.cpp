// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the options of coverage at several frequencies.
#include "cli/band_options.h"

#include <cmath>
#include <iostream>

#include "cli/band_sets.h"
#include "cli/option_values.h"
#include "cli/plausible_units.h"
#include "cli/usage_error.h"
#include "loads/text_lines.h"

namespace peldor::cli {

void BandOptions::add(CLI::App& app) {
  bandsOption = app.add_option("--bands", bands,
                               "In place of --freq, a band set: " + bandSetsText() +
                                   " (the amateur bands 160 m to 10 m)")
                    ->type_name("NAME");
  lossScaleOption =
      app.add_option("--loss-scale", lossScale,
                     "The plot's loss colours from MIN to MAX dB (default: 0 to the most loss), "
                     "to compare runs")
          ->type_name("MIN:MAX")
          ->needs("--svg");
}

bool BandOptions::several(const std::string& frequency, const std::string& swr) const {
  return bandsOption->count() > 0 || frequency.find(',') != std::string::npos ||
         swr.find(',') != std::string::npos;
}

std::vector<double> BandOptions::frequencies(const CLI::Option* frequencyOption,
                                             const std::string& frequency) const {
  if (bandsOption->count() > 0) {
    if (frequencyOption->count() > 0) throw UsageError("--bands: give --freq or --bands, not both");
    return bandSetValue(bands);
  }
  requireGiven(frequencyOption);
  std::vector<double> values = listValue("--freq", frequency);
  warnIfImplausible(std::cerr, "--freq", values, Quantity::FrequencyMhz);
  return values;
}

std::optional<output::LossScale> BandOptions::lossScaleValue() const {
  if (lossScaleOption->count() == 0) return std::nullopt;
  const std::size_t colon = lossScale.find(':');
  const auto low = loads::parseNumber(std::string_view(lossScale).substr(0, colon));
  const auto high = colon == std::string::npos
                        ? std::nullopt
                        : loads::parseNumber(std::string_view(lossScale).substr(colon + 1));
  if (!low || !high || !std::isfinite(*low) || !std::isfinite(*high)) {
    throw UsageError(valueError("--loss-scale", lossScale, "not a range MIN:MAX in dB"));
  }
  if (*low < 0) throw UsageError(valueError("--loss-scale", lossScale, "a loss is 0 dB or more"));
  if (!(*high > *low)) {
    throw UsageError(valueError("--loss-scale", lossScale, "MAX must be above MIN"));
  }
  return output::LossScale{*low, *high};
}

std::vector<double> swrListValue(const std::string& text, double most) {
  std::vector<double> values = listValue("--swr", text);
  for (const double swr : values) {
    if (swr < 1) throw UsageError(valueError("--swr", text, "an SWR is 1 or more"));
    if (swr > most) {
      throw UsageError(valueError("--swr", text,
                                  "outside the range that works, 1 to 1e6 (past it the circle's "
                                  "loads are not finite)"));
    }
  }
  return values;
}

}  // namespace peldor::cli
