// SPDX-License-Identifier: GPL-3.0-or-later
// A shell command run to its end: its exit status and what it wrote on standard output.
#pragma once

#include <string>

namespace peldor::e2e {

struct CommandResult {
  int exitStatus = -1;  // -1 when the shell did not exit normally
  std::string output;
};

CommandResult runCommand(const std::string& command);

}  // namespace peldor::e2e
