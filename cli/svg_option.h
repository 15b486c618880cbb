// SPDX-License-Identifier: GPL-3.0-or-later
// --svg FILE: the plot beside the text output. The file is opened when the options are resolved,
// so that a path that cannot be written fails before any work is done.
#pragma once

#include <CLI/CLI.hpp>
#include <fstream>
#include <memory>
#include <string>

namespace peldor::cli {

class SvgOption {
 public:
  void add(CLI::App& app, const std::string& what);
  // Opens the file when --svg was given; a UsageError names the path when it cannot.
  void open();
  bool wanted() const { return !path_.empty(); }
  void write(const std::string& document);

 private:
  std::string path_;
  std::unique_ptr<std::ofstream> file_;
};

}  // namespace peldor::cli
