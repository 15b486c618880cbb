// SPDX-License-Identifier: GPL-3.0-or-later
// --load-file FILE: loads measured by an analyser, a Touchstone .s1p or a CSV file. A file that
// does not read is a usage error with the file's own `file:line: what is wrong`.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "loads/load_point.h"

namespace peldor::cli {

struct LoadFileOption {
  std::string path;
  CLI::Option* option = nullptr;

  void add(CLI::App& app, const std::string& use);
  bool given() const { return option->count() > 0; }
  // The file's own name, for a plot: the folders it sits in would run off the page.
  std::string name() const;
  loads::LoadList read() const;
  // The file for a sweep: each frequency once, rising.
  loads::LoadList readRising() const;
  // The file, when given, as a list of the files the run reads.
  std::vector<std::string> inputs() const;
};

}  // namespace peldor::cli
