// The conditions every sweep and coverage run shares with analyse apart from the frequency and
// the load, which those commands take in their own ways: --z0, --coil-q, --cap-q, --power.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "circuit/types.h"

namespace peldor::cli {

struct SharedConditionOptions {
  std::string z0 = "50";
  std::string coilQ = "100";
  std::string capacitorQ = "inf";
  std::string power = "100";
  CLI::Option* coilQOption = nullptr;  // so that a tuner profile's Qs give way to these
  CLI::Option* capacitorQOption = nullptr;

  void add(CLI::App& app);
  // Conditions with these set; the frequency and the load are the caller's.
  circuit::Conditions resolve() const;
};

}  // namespace peldor::cli
