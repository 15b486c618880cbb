// SPDX-License-Identifier: GPL-3.0-or-later
// isatty and TIOCGWINSZ.
#include "cli/terminal_facts.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace peldor::cli {

// Answers from system calls on a descriptor; a failed size query or a width of zero columns gives
// the caller's fallback.
bool isTerminal(int fd) {
  return isatty(fd) == 1;
}

int terminalColumns(int fd, int fallback) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return fallback;
  return size.ws_col;
}

}  // namespace peldor::cli
