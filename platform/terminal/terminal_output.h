// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer to the terminal: the display, the bell and the session's mode changes all go
// through it, each call one write(), so that their bytes never interleave.
#pragma once

#include <string_view>

namespace peldor {

class TerminalOutput {
 public:
  explicit TerminalOutput(int fd) : fd_(fd) {}
  // Writes all the bytes; a write cut short by a signal goes on, a terminal that has gone away
  // (hang-up) is not an error here: the keyboard reports it.
  void write(std::string_view bytes);
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace peldor
