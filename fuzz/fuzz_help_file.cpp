// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the line reader with arbitrary file contents: every line is read or the end is reported,
// and nothing is read past the end.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("help", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  peldor::TextFile file;
  if (file.open("/proc/self/fd/" + std::to_string(fd)) != peldor::FileError::None) return 0;
  std::string line;
  std::size_t taken = 0;
  while (!file.atEnd()) {
    if (file.readLine(line) != peldor::FileError::None) std::abort();
    taken += line.size();
    if (taken > size) std::abort();
  }
  if (file.readLine(line) != peldor::FileError::PastEnd) std::abort();
  return 0;
}
