// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output as the commands write it: a buffer of its own over file descriptor 1, written
// with write(2) in large blocks, so that a failed write is seen with its reason (a stream of the
// library's own keeps only a flag) and reported as the run's failure.
#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace peldor::cli {

// Keeps descriptors 0, 1 and 2 taken: one that is closed gets /dev/null opened the wrong way
// round (writes to 1 and 2 then fail with EBADF, as writes to a closed descriptor do), so that a
// file the run opens never lands on standard output. Ignores SIGPIPE, so that a reader that
// went away is a write error (EPIPE) the run can end on quietly, and SIGXFSZ, so that a file
// past the size limit is a write error (EFBIG) with its reason.
void guardStandardDescriptors();

// Writes all `count` bytes, again after an interruption or a short write: 0, or the system's
// error number.
int writeWhole(int descriptor, const char* text, std::size_t count);

class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor);
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // Writes what is held; throws WriteFailure when the system refuses it.
  void flushAll();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void writeOut(const char* text, std::size_t count);

  int descriptor_;
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace peldor::cli
