// SPDX-License-Identifier: GPL-3.0-or-later
// Writing to the terminal: one write() per call, continued only when the kernel took part.
#include "platform/terminal/terminal_output.h"

#include <unistd.h>

#include <cerrno>

namespace peldor {

void TerminalOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace peldor
