// SPDX-License-Identifier: GPL-3.0-or-later
// The shared condition options, with the defaults of analyse.
#include "cli/shared_conditions.h"

#include "cli/option_values.h"
#include "output/number_text.h"

namespace peldor::cli {

void SharedConditionOptions::add(CLI::App& app) {
  app.add_option("--z0", z0, "Source and reference impedance in ohm")
      ->type_name("OHM")
      ->capture_default_str();
  coilQOption = app.add_option("--coil-q", coilQ, "Coil Q (inf for a lossless coil)")
                    ->type_name("Q")
                    ->capture_default_str();
  capacitorQOption =
      app.add_option("--cap-q", capacitorQ, "Capacitor Q (inf for lossless capacitors)")
          ->type_name("Q")
          ->capture_default_str();
  CLI::Option* powerOption =
      app.add_option("--power", power, "Power accepted by the network's input, in W")
          ->type_name("W")
          ->capture_default_str();
  txPowerOption = app.add_option("--tx-power", txPower,
                                 "In place of --power: a transmitter's forward power into Z0, in "
                                 "W; the input takes W (1 - |G|^2) of it")
                      ->type_name("W")
                      ->excludes(powerOption);
}

circuit::Conditions SharedConditionOptions::resolve() const {
  circuit::Conditions conditions;
  conditions.z0Ohm = positiveValue("--z0", z0);
  conditions.q.coil = qValue("--coil-q", coilQ);
  conditions.q.capacitor = qValue("--cap-q", capacitorQ);
  conditions.powerW = source().watts;
  return conditions;
}

circuit::PowerSource SharedConditionOptions::source() const {
  if (txPowerOption != nullptr && txPowerOption->count() > 0)
    return {circuit::PowerBasis::Transmitter, positiveValue("--tx-power", txPower)};
  return {circuit::PowerBasis::Input, positiveValue("--power", power)};
}

std::string powerSourceText(const circuit::PowerSource& source) {
  return output::shortestText(source.watts) + (source.basis == circuit::PowerBasis::Input
                                                   ? " W into the input"
                                                   : " W forward from a transmitter");
}

std::string partQsText(const circuit::PartQs& q) {
  const auto text = [](double value, const char* part, const char* lossless) {
    // An exact comparison works because qValue returns this very constant for "inf"; a finite coil
    // Q of 150 becomes "coil Q 150".
    return value == circuit::kLossless ? std::string(lossless)
                                       : std::string(part) + " Q " + output::shortestText(value);
  };
  return text(q.coil, "coil", "lossless coil") + ", " +
         text(q.capacitor, "capacitor", "lossless capacitors");
}

}  // namespace peldor::cli
