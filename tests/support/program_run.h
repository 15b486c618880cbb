// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program on a headless console, and a fresh current directory per test for
// the help file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_peldor.h"
#include "tests/support/headless_console.h"

namespace peldor::testing {

// Runs the program until a run ends it (its exit status) or the script is used up (nothing).
// The help file is looked for in the current directory, then in helpDirectories. Inline, so
// that the test that calls it is what draws the program into the link.
inline std::optional<int> runProgram(HeadlessConsole& h,
                                     const std::vector<std::string>& helpDirectories = {}) {
  try {
    return runPeldor(h.console, helpDirectories);
  } catch (const ScriptFinished&) {
    return std::nullopt;
  }
}

// A new empty directory, the current directory while the object lives.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes to a file of that name inside the directory (or below it).
  void write(const std::filesystem::path& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A help file of the lines "line 1" to "line n", each ended by CR LF.
std::string numberedLines(int n);

}  // namespace peldor::testing
