// SPDX-License-Identifier: GPL-3.0-or-later
// The least a program can do for a key on its terminal, for the pseudo-terminal probe to set
// beside the real program: raw mode, one epoll set holding the terminal, and for each key one
// wait, one read and one write of as many bytes as an Up arrow on the tuning screen sends.
#include <sys/epoll.h>
#include <unistd.h>

#include <array>

#include "bench/pty_raw_terminal.h"

int main() {
  using peldor::bench::kArrowUpdate;
  const int waiting = peldor::bench::rawTerminalWaitSet();
  if (waiting < 0) return 1;
  std::array<char, 64> keys{};
  for (;;) {
    epoll_event ready{};
    if (epoll_wait(waiting, &ready, 1, -1) < 0) continue;
    if (read(STDIN_FILENO, keys.data(), keys.size()) <= 0) return 0;
    if (write(STDOUT_FILENO, kArrowUpdate.data(), kArrowUpdate.size()) < 0) return 1;
  }
}
