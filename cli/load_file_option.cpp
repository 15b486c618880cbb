// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the --load-file.
#include "cli/load_file_option.h"

#include <filesystem>
#include <iostream>

#include "cli/usage_error.h"
#include "loads/load_file.h"
#include "loads/load_file_error.h"
#include "loads/rising_frequencies.h"

namespace peldor::cli {

// Registers --load-file and reads the file it names; the stored option is what given() counts, so
// add must run before it.
void LoadFileOption::add(CLI::App& app, const std::string& use) {
  option = app.add_option("--load-file", path,
                          use +
                              ": a Touchstone one-port file (.s1p) or a CSV file (.csv) of "
                              "frequency_mhz,r_ohm,x_ohm")
               ->type_name("FILE");
}

std::string LoadFileOption::name() const {
  return std::filesystem::path(path).filename().string();
}

std::vector<std::string> LoadFileOption::inputs() const {
  if (!given()) return {};
  return {path};
}

loads::LoadList LoadFileOption::read() const {
  try {
    std::vector<std::string> warnings;
    loads::LoadList loads = loads::readLoadFile(path, &warnings);
    for (const std::string& warning : warnings) std::cerr << "peldor: warning: " << warning << "\n";
    return loads;
  } catch (const loads::LoadFileError& error) {
    throw UsageError(error.what());
  }
}

loads::LoadList LoadFileOption::readRising() const {
  loads::LoadList list = read();
  try {
    loads::requireRisingFrequencies(list, path);
  } catch (const loads::LoadFileError& error) {
    throw UsageError(error.what());
  }
  return list;
}

}  // namespace peldor::cli
