// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's commands for the page: the command line's own code run on an argument list,
// with its standard output and standard error kept as text for the page to show.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/workbench.h"

namespace {

std::string lastOutput;
std::string lastErrors;

// Standard output and error go to strings while the command runs, and come back after.
class CapturedStreams {
 public:
  CapturedStreams()
      : outBefore_(std::cout.rdbuf(out_.rdbuf())), errBefore_(std::cerr.rdbuf(err_.rdbuf())) {}
  ~CapturedStreams() {
    std::cout.rdbuf(outBefore_);
    std::cerr.rdbuf(errBefore_);
    lastOutput = out_.str();
    lastErrors = err_.str();
  }
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;

 private:
  std::ostringstream out_;
  std::ostringstream err_;
  std::streambuf* outBefore_;
  std::streambuf* errBefore_;
};

// The commands' output goes to the page, not to a terminal: standard output and error are made a
// plain file (the streams write to strings meanwhile), so that the commands write what they
// write into a pipe, without the terminal's chart or progress bar.
void leaveTheTerminal() {
  const int file = open("/command-output", O_CREAT | O_WRONLY | O_TRUNC, 0600);
  dup2(file, STDOUT_FILENO);
  dup2(file, STDERR_FILENO);
  close(file);
}

}  // namespace

extern "C" {

// arguments: what follows "peldor" on a command line, one argument per line. Gives the exit
// status; peldor_output and peldor_errors then hold what the command wrote.
EMSCRIPTEN_KEEPALIVE int peldor_workbench(const char* arguments) {
  std::vector<std::string> words{"peldor"};
  std::istringstream lines(arguments);
  for (std::string word; std::getline(lines, word);) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  leaveTheTerminal();
  const CapturedStreams captured;
  return peldor::cli::runWorkbench(static_cast<int>(argv.size()), argv.data());
}

EMSCRIPTEN_KEEPALIVE const char* peldor_output() {
  return lastOutput.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* peldor_errors() {
  return lastErrors.c_str();
}

}  // extern "C"
