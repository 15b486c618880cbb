// SPDX-License-Identifier: GPL-3.0-or-later
// What the pseudo-terminal references share: the terminal in raw mode and one epoll set holding
// it, made once, so that a key costs one wait, one read and one write.
#pragma once

#include <sys/epoll.h>
#include <termios.h>
#include <unistd.h>

#include <string_view>

namespace peldor::bench {

// Two fields of an update: a cursor move and the figures, twice, as many bytes as an Up arrow on
// the tuning screen sends.
constexpr std::string_view kArrowUpdate = "\x1b[6;14H  909.6\x1b[7;14H  909.6";
static_assert(kArrowUpdate.size() == 28);

// The standard input in raw mode; returns the epoll set holding it, or -1.
inline int rawTerminalWaitSet() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return -1;
  cfmakeraw(&mode);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0) return -1;
  const int waiting = epoll_create1(EPOLL_CLOEXEC);
  epoll_event terminal{};
  terminal.events = EPOLLIN;
  if (waiting < 0 || epoll_ctl(waiting, EPOLL_CTL_ADD, STDIN_FILENO, &terminal) != 0) return -1;
  return waiting;
}

}  // namespace peldor::bench
