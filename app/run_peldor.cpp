// SPDX-License-Identifier: GPL-3.0-or-later
// The run loop: a fresh Program for every run, until a run ends otherwise than by a restart.
#include "app/run_peldor.h"

#include <filesystem>
#include <system_error>

#include "app/startup.h"
#include "screens/program.h"

namespace peldor {

std::vector<std::string> installedHelpDirectories() {
  std::vector<std::string> directories;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    directories.push_back(executable.parent_path().string());
    // An installed program finds its data beside its bin/, wherever the tree was installed.
    directories.push_back((executable.parent_path().parent_path() / "share" / "peldor").string());
  }
  directories.emplace_back(PELDOR_DATA_DIR);
  return directories;
}

int runPeldor(Console& con) {
  return runPeldor(con, installedHelpDirectories());
}

int runPeldor(Console& con, const std::vector<std::string>& helpDirectories) {
  for (;;) {
    con.beginRun();
    try {
      Program program(con, helpDirectories);
      startUp(program);
    } catch (const RunEnded& ended) {
      if (ended.outcome == RunOutcome::Restarted) continue;
      return exitStatusFor(ended.outcome);
    }
  }
}

}  // namespace peldor
