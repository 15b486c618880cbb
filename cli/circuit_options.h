// SPDX-License-Identifier: GPL-3.0-or-later
// The options that set a network's conditions, shared by the commands: --freq, --load, --z0,
// --coil-q, --cap-q, --power. Bound as text; resolved into circuit::Conditions.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "circuit/types.h"
#include "cli/shared_conditions.h"

namespace peldor::cli {

struct CircuitOptions {
  std::string frequency;
  std::string load;
  SharedConditionOptions shared;
  CLI::Option* frequencyOption = nullptr;
  CLI::Option* loadOption = nullptr;

  void add(CLI::App& app);
  // --freq and --load must have been given.
  circuit::Conditions resolve() const;
};

// --c1, --c2, --l: one network's parts.
struct NetworkOptions {
  std::string c1;
  std::string c2;
  std::string l;
  std::vector<CLI::Option*> given;

  void add(CLI::App& app);
  circuit::Network resolve() const;
};

}  // namespace peldor::cli
