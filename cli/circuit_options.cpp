// SPDX-License-Identifier: GPL-3.0-or-later
// The shared circuit options and their defaults: Z0 50 ohm, coil Q 100, lossless capacitors,
// 100 W, as the interactive program assumes.
#include "cli/circuit_options.h"

#include <iostream>

#include "cli/option_values.h"
#include "cli/plausible_units.h"

namespace peldor::cli {

void CircuitOptions::add(CLI::App& app) {
  // The app binds to the strings of this very object, so it must stay at its address until parsing
  // is over. The option pointer is kept for the check in resolve().
  frequencyOption =
      app.add_option("--freq", frequency, "Frequency in MHz (required)")->type_name("MHZ");
  loadOption =
      app.add_option("--load", load, "Load R+jX in ohm: 50, 25-j30, 12.5+j80, 25-30j (required)")
          ->type_name("Z");
  shared.add(app);
}

circuit::Conditions CircuitOptions::resolve() const {
  requireGiven(frequencyOption);
  requireGiven(loadOption);
  circuit::Conditions conditions = shared.resolve();
  conditions.frequencyMhz = positiveValue("--freq", frequency);
  warnIfImplausible(std::cerr, "--freq", conditions.frequencyMhz, Quantity::FrequencyMhz);
  conditions.loadOhm = loadValue("--load", load);
  return conditions;
}

void NetworkOptions::add(CLI::App& app) {
  given = {app.add_option("--c1", c1, "C1, the capacitor at the source, in pF (required)")
               ->type_name("PF"),
           app.add_option("--c2", c2, "C2, the capacitor at the load, in pF (required)")
               ->type_name("PF"),
           app.add_option("--l", l, "L, the shunt coil, in µH (required)")->type_name("UH")};
}

circuit::Network NetworkOptions::resolve() const {
  for (const CLI::Option* option : given) requireGiven(option);
  const circuit::Network network{positiveValue("--c1", c1), positiveValue("--c2", c2),
                                 positiveValue("--l", l)};
  warnIfImplausible(std::cerr, "--c1", network.c1Pf, Quantity::CapacitancePf);
  warnIfImplausible(std::cerr, "--c2", network.c2Pf, Quantity::CapacitancePf);
  warnIfImplausible(std::cerr, "--l", network.lUh, Quantity::InductanceUh);
  return network;
}

}  // namespace peldor::cli
