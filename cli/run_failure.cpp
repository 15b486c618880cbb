// SPDX-License-Identifier: GPL-3.0-or-later
// The message of a failed write: "cannot write standard output: No space left on device".
#include "cli/run_failure.h"

#include <cerrno>
#include <cstring>

namespace peldor::cli {

WriteFailure::WriteFailure(const std::string& target, int errorNumber)
    : std::runtime_error("cannot write " + target + ": " + std::strerror(errorNumber)),
      error_number_(errorNumber) {}

bool WriteFailure::readerGone() const {
  return error_number_ == EPIPE;
}

}  // namespace peldor::cli
