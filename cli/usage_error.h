// SPDX-License-Identifier: GPL-3.0-or-later
// A usage error: the command line (or a file it names) asks for something the workbench cannot
// do. Its message is one line that names the option or file and the value at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace peldor::cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exit statuses of the workbench.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoMatch = 3;

}  // namespace peldor::cli
