// SPDX-License-Identifier: GPL-3.0-or-later
// The one error a load file can raise: the file, the line (0 for the file as a whole) and what is
// wrong, shown as `file:line: what is wrong`. The command line turns it into exit status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace peldor::loads {

class LoadFileError : public std::runtime_error {
 public:
  LoadFileError(std::string file, int line, std::string problem);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  int line_;
  std::string problem_;
};

}  // namespace peldor::loads
