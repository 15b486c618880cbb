// SPDX-License-Identifier: GPL-3.0-or-later
// The run itself failed, though the command line was fine: a write that did not reach its file
// (a full disk, a closed standard output, a reader that went away), or a file of the run's own
// it could not make or read back. Exit status 1, except for a reader that went away, after which
// the run ends quietly.
#pragma once

#include <stdexcept>
#include <string>

namespace peldor::cli {

// "cannot <what>: <the system's reason>".
class RunFailure : public std::runtime_error {
 public:
  RunFailure(const std::string& what, int errorNumber);
  // For a failure the system gave no error number for.
  RunFailure(const std::string& what, const std::string& reason);

  int errorNumber() const { return error_number_; }

 private:
  int error_number_ = 0;
};

class WriteFailure : public RunFailure {
 public:
  // `target` names what was written: "standard output" or the file's path as given.
  WriteFailure(const std::string& target, int errorNumber);

  // The reader of a pipe has gone (`| head`): nothing more is wanted, and nothing is wrong.
  bool readerGone() const;
};

}  // namespace peldor::cli
