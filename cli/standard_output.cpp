// SPDX-License-Identifier: GPL-3.0-or-later
// Writing to a descriptor: every byte or a WriteFailure with the system's reason.
#include "cli/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "cli/run_failure.h"

namespace peldor::cli {

void guardStandardDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor, which is this one: the ones below are taken.
    const int taken = open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (taken != descriptor && taken >= 0) close(taken);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

int writeWhole(int descriptor, const char* text, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(descriptor, text, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text += written;
    count -= static_cast<std::size_t>(written);
  }
  return 0;
}

DescriptorBuffer::DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void DescriptorBuffer::writeOut(const char* text, std::size_t count) {
  const int error = writeWhole(descriptor_, text, count);
  if (error != 0) throw WriteFailure("standard output", error);
}

void DescriptorBuffer::flushAll() {
  const auto held = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  writeOut(buffer_.data(), held);
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  flushAll();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
  } else {
    // A block larger than the room left goes out at once, after what is held.
    flushAll();
    if (size < buffer_.size()) {
      std::memcpy(pptr(), text, size);
      pbump(static_cast<int>(size));
    } else {
      writeOut(text, size);
    }
  }
  return count;
}

int DescriptorBuffer::sync() {
  flushAll();
  return 0;
}

}  // namespace peldor::cli
