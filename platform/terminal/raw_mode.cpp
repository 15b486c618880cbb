// SPDX-License-Identifier: GPL-3.0-or-later
// The termios flags of raw mode, each with the reason it is changed.
#include "platform/terminal/raw_mode.h"

#include <cerrno>

namespace peldor {

termios rawModesFrom(const termios& found) {
  termios raw = found;
  // Input: no CR to NL translation (Enter is CR, Ctrl+J is LF, both keys of their own), no NL to
  // CR or dropped CR, no XON/XOFF flow control (Ctrl+S and Ctrl+Q are keys), no stripping of the
  // eighth bit (UTF-8), no parity marks or checks, and BREAK is no signal.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | INPCK |
                                        PARMRK | BRKINT);
  // Output: no post-processing, so LF moves down one row and nothing more; the renderer writes
  // CR where it wants one.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Local: no echo, no line editing (canonical mode), no signals from Ctrl+C, Ctrl+Z and
  // Ctrl+backslash (they are keys: Ctrl+C is the break key of the line editor), no Ctrl+V
  // literal-next.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // Control: the line's size and parity stay as they are; a pseudo-terminal ignores them and a
  // serial line must keep what its other end uses.
  // A read returns as soon as one byte is there and waits for no more; the keyboard only reads
  // after its wait said there is input.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool applyModes(int fd, const termios& modes) {
  int result;
  do {
    result = tcsetattr(fd, TCSANOW, &modes);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace peldor
