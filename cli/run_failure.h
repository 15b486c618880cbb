// SPDX-License-Identifier: GPL-3.0-or-later
// The run itself failed, though the command line was fine: a write that did not reach its file
// (a full disk, a closed standard output, a reader that went away). Exit status 1, except for a
// reader that went away, after which the run ends quietly.
#pragma once

#include <stdexcept>
#include <string>

namespace peldor::cli {

class WriteFailure : public std::runtime_error {
 public:
  // `target` names what was written: "standard output" or the file's path as given.
  WriteFailure(const std::string& target, int errorNumber);

  int errorNumber() const { return error_number_; }
  // The reader of a pipe has gone (`| head`): nothing more is wanted, and nothing is wrong.
  bool readerGone() const;

 private:
  int error_number_;
};

}  // namespace peldor::cli
