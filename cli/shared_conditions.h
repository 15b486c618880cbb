// SPDX-License-Identifier: GPL-3.0-or-later
// The conditions every sweep and coverage run shares with analyse apart from the frequency and
// the load, which those commands take in their own ways: --z0, --coil-q, --cap-q, --power.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "circuit/power_source.h"
#include "circuit/types.h"

namespace peldor::cli {

struct SharedConditionOptions {
  std::string z0 = "50";
  std::string coilQ = "100";
  std::string capacitorQ = "inf";
  std::string power = "100";
  std::string txPower;
  CLI::Option* coilQOption = nullptr;  // so that a tuner profile's Qs give way to these
  CLI::Option* capacitorQOption = nullptr;
  CLI::Option* txPowerOption = nullptr;

  void add(CLI::App& app);
  // Conditions with these set; the frequency and the load are the caller's.
  circuit::Conditions resolve() const;
  // --power, or --tx-power when given; resolve() sets the conditions' power to its watts.
  circuit::PowerSource source() const;
};

// "100 W into the input", "100 W forward from a transmitter": the power for a heading.
std::string powerSourceText(const circuit::PowerSource& source);

// The parts' Qs for a heading: "coil Q 100, lossless capacitors", "coil Q 150, capacitor Q 800".
std::string partQsText(const circuit::PartQs& q);

}  // namespace peldor::cli
