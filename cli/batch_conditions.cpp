// SPDX-License-Identifier: GPL-3.0-or-later
// The condition columns and their fallbacks.
#include "cli/batch_conditions.h"

#include <optional>

#include "cli/option_values.h"

namespace peldor::cli {

std::vector<BatchColumn> conditionColumns(const CircuitOptions& c,
                                          const circuit::Conditions& shared) {
  std::optional<double> frequency;
  if (c.frequencyOption->count() > 0) frequency = positiveValue("--freq", c.frequency);
  std::optional<circuit::Complex> load;
  if (c.loadOption->count() > 0) load = loadValue("--load", c.load);
  return {
      {"frequency_mhz", BatchValue::Positive, frequency, "--freq"},
      {"load_r_ohm", BatchValue::Resistance,
       load ? std::optional<double>(load->real()) : std::nullopt, "--load"},
      {"load_x_ohm", BatchValue::Reactance, load ? load->imag() : 0.0, "--load"},
      {"coil_q", BatchValue::Quality, shared.q.coil, "--coil-q"},
      {"cap_q", BatchValue::Quality, shared.q.capacitor, "--cap-q"},
      {"power_w", BatchValue::Positive, shared.powerW, "--power"},
      {"z0_ohm", BatchValue::Positive, shared.z0Ohm, "--z0"},
  };
}

circuit::Conditions conditionsOf(std::span<const double> v) {
  circuit::Conditions conditions;
  conditions.frequencyMhz = v[0];
  conditions.loadOhm = {v[1], v[2]};
  conditions.q = {v[3], v[4]};
  conditions.powerW = v[5];
  conditions.z0Ohm = v[6];
  return conditions;
}

}  // namespace peldor::cli
