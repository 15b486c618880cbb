// SPDX-License-Identifier: GPL-3.0-or-later
// --svg FILE: the plot beside the text output. The file is prepared when the options are
// resolved, so that a path that cannot be written, or one that names an input of the run, fails
// before any work is done. A plot is written to a temporary file in the same folder and renamed
// over FILE once it is whole: a run that fails leaves FILE as it was. A FILE that is not a
// regular file (a pipe, a device) is written in place; a link is followed to its file.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace peldor::cli {

class SvgOption {
 public:
  SvgOption() = default;
  SvgOption(const SvgOption&) = delete;
  SvgOption& operator=(const SvgOption&) = delete;
  ~SvgOption();

  CLI::Option* add(CLI::App& app, const std::string& what);
  // When --svg was given: refuses a path that is one of `inputs` (files the run reads), and
  // opens the file it will write; a UsageError names the path when it cannot.
  void open(const std::vector<std::string>& inputs = {});
  bool wanted() const { return !path_.empty(); }
  // Writes the whole document; throws WriteFailure naming the path when it cannot.
  void write(const std::string& document);

 private:
  void discardTemporary();

  std::string path_;
  std::string target_;     // the file the plot replaces: the path, or the file a link names
  std::string temporary_;  // empty when the file is written in place
  int descriptor_ = -1;
};

}  // namespace peldor::cli
