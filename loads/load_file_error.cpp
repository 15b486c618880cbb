// SPDX-License-Identifier: GPL-3.0-or-later
// The message of a load-file error: `file:line: what is wrong`, or `file: what is wrong`.
#include "loads/load_file_error.h"

#include <utility>

namespace peldor::loads {

namespace {

std::string messageOf(const std::string& file, int line, const std::string& problem) {
  if (line <= 0) return file + ": " + problem;
  return file + ":" + std::to_string(line) + ": " + problem;
}

}  // namespace

LoadFileError::LoadFileError(std::string file, int line, std::string problem)
    : std::runtime_error(messageOf(file, line, problem)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}

}  // namespace peldor::loads
