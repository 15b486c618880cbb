// The shared circuit options and their defaults: Z0 50 ohm, coil Q 100, lossless capacitors,
// 100 W, as the interactive program assumes.
#include "cli/circuit_options.h"

#include "cli/option_values.h"

namespace peldor::cli {

void CircuitOptions::add(CLI::App& app) {
  frequencyOption =
      app.add_option("--freq", frequency, "Frequency in MHz (required)")->type_name("MHZ");
  loadOption =
      app.add_option("--load", load, "Load R+jX in ohm: 50, 25-j30, 12.5+j80, 25-30j (required)")
          ->type_name("Z");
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
  app.add_option("--power", power, "Power accepted by the network's input, in W")
      ->type_name("W")
      ->capture_default_str();
}

circuit::Conditions CircuitOptions::resolve() const {
  requireGiven(frequencyOption);
  requireGiven(loadOption);
  circuit::Conditions conditions;
  conditions.frequencyMhz = positiveValue("--freq", frequency);
  conditions.loadOhm = loadValue("--load", load);
  conditions.z0Ohm = positiveValue("--z0", z0);
  conditions.q.coil = qValue("--coil-q", coilQ);
  conditions.q.capacitor = qValue("--cap-q", capacitorQ);
  conditions.powerW = positiveValue("--power", power);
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
  return {positiveValue("--c1", c1), positiveValue("--c2", c2), positiveValue("--l", l)};
}

}  // namespace peldor::cli
