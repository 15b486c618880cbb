// SPDX-License-Identifier: GPL-3.0-or-later
// The message of a failed write: "cannot write standard output: No space left on device".
#include "cli/run_failure.h"

#include <cerrno>
#include <cstring>

namespace peldor::cli {

RunFailure::RunFailure(const std::string& what, int errorNumber)
    : std::runtime_error("cannot " + what + ": " + std::strerror(errorNumber)),
      error_number_(errorNumber) {}

RunFailure::RunFailure(const std::string& what, const std::string& reason)
    : std::runtime_error("cannot " + what + ": " + reason) {}

WriteFailure::WriteFailure(const std::string& target, int errorNumber)
    : RunFailure("write " + target, errorNumber) {}

bool WriteFailure::readerGone() const {
  return errorNumber() == EPIPE;
}

}  // namespace peldor::cli
