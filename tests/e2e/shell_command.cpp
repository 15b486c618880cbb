// SPDX-License-Identifier: GPL-3.0-or-later
// Shell commands through popen(), read to the end before the status is taken.
#include "tests/e2e/shell_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace peldor::e2e {

CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

}  // namespace peldor::e2e
