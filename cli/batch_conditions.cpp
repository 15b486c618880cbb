// SPDX-License-Identifier: GPL-3.0-or-later
// The condition columns and their fallbacks.
#include "cli/batch_conditions.h"

#include <cmath>
#include <limits>
#include <optional>

#include "cli/option_values.h"

namespace peldor::cli {

namespace {

// A power column's value in a row that leaves the power to the command line.
constexpr double kCommandLinePower = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kPower = 5;
constexpr std::size_t kTxPower = 6;

}  // namespace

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
      {"power_w", BatchValue::Optional, kCommandLinePower, "--power"},
      {"tx_power_w", BatchValue::Optional, kCommandLinePower, "--tx-power"},
      {"z0_ohm", BatchValue::Positive, shared.z0Ohm, "--z0"},
  };
}

void checkRowPowers(const BatchTable& table, const std::string& path) {
  for (std::size_t i = 0; i < table.rows(); ++i) {
    const std::span<const double> v = table.row(i);
    if (!std::isnan(v[kPower]) && !std::isnan(v[kTxPower]))
      failBatchLine(path, table.lines[i],
                    "gives both power_w and tx_power_w: the input's power or the transmitter's");
  }
}

circuit::PowerSource powerSourceOf(std::span<const double> v,
                                   const circuit::PowerSource& commandLine) {
  if (!std::isnan(v[kPower])) return {circuit::PowerBasis::Input, v[kPower]};
  if (!std::isnan(v[kTxPower])) return {circuit::PowerBasis::Transmitter, v[kTxPower]};
  return commandLine;
}

circuit::Conditions conditionsOf(std::span<const double> v, const circuit::PowerSource& source) {
  circuit::Conditions conditions;
  conditions.frequencyMhz = v[0];
  conditions.loadOhm = {v[1], v[2]};
  conditions.q = {v[3], v[4]};
  conditions.powerW = source.watts;
  conditions.z0Ohm = v[7];
  return conditions;
}

}  // namespace peldor::cli
