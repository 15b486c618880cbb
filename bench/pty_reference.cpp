// SPDX-License-Identifier: GPL-3.0-or-later
// The least a program can do for a key on its terminal, for the pseudo-terminal probe to set
// beside the real program: raw mode, one epoll set holding the terminal, and for each key one
// wait, one read and one write of as many bytes as an Up arrow on the tuning screen sends.
#include <sys/epoll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string_view>

int main() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return 1;
  cfmakeraw(&mode);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0) return 1;
  const int waiting = epoll_create1(EPOLL_CLOEXEC);
  epoll_event terminal{};
  terminal.events = EPOLLIN;
  if (waiting < 0 || epoll_ctl(waiting, EPOLL_CTL_ADD, STDIN_FILENO, &terminal) != 0) return 1;
  // Two fields of an update: a cursor move and the figures, twice.
  constexpr std::string_view kUpdate = "\x1b[6;14H  909.6\x1b[7;14H  909.6";
  static_assert(kUpdate.size() == 28);
  std::array<char, 64> keys{};
  for (;;) {
    epoll_event ready{};
    if (epoll_wait(waiting, &ready, 1, -1) < 0) continue;
    if (read(STDIN_FILENO, keys.data(), keys.size()) <= 0) return 0;
    if (write(STDOUT_FILENO, kUpdate.data(), kUpdate.size()) < 0) return 1;
  }
}
