// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's commands for the page: the command line's own code run on an argument list
// in the page's worker, with its standard output and standard error kept as text for the page to
// show, its progress posted to the page as it goes.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/progress_bar.h"
#include "cli/workbench.h"

// clang-format off
EM_JS(void, peldorPostProgress, (double done, double total), {
  postMessage({ progress: [done, total] });
});
// clang-format on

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

// Posts the progress a few times a second: more would only load the page.
void postProgress(std::size_t done, std::size_t total) {
  static double lastPosted = 0;
  const double now = emscripten_get_now();
  if (done != total && now - lastPosted < 100) return;
  lastPosted = now;
  peldorPostProgress(static_cast<double>(done), static_cast<double>(total));
}

}  // namespace

extern "C" {

// arguments: what follows "peldor" on a command line, one argument per line. Gives the exit
// status; peldor_output and peldor_errors then hold what the command wrote. A command that runs
// out of the page's memory gives -1, with its report in peldor_errors.
EMSCRIPTEN_KEEPALIVE int peldor_workbench(const char* arguments) {
  std::vector<std::string> words{"peldor"};
  std::istringstream lines(arguments);
  for (std::string word; std::getline(lines, word);) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  leaveTheTerminal();
  peldor::cli::progressListener = postProgress;
  try {
    const CapturedStreams captured;
    return peldor::cli::runWorkbench(static_cast<int>(argv.size()), argv.data());
  } catch (const std::bad_alloc&) {
    lastOutput.clear();
    lastOutput.shrink_to_fit();
    lastErrors = "peldor: out of memory: the command needs more than the page can have\n";
    return -1;
  }
}

EMSCRIPTEN_KEEPALIVE const char* peldor_output() {
  return lastOutput.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* peldor_errors() {
  return lastErrors.c_str();
}

}  // extern "C"
