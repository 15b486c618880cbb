// SPDX-License-Identifier: GPL-3.0-or-later
// The program started with fork and exec, its standard error into a temporary file while its
// standard output is read through a pipe, so that neither can fill and stall the other.
#include "tests/cli/run_peldor.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace peldor::cli::testing {

// Runs the built program as a child process and collects its exit status and both output streams,
// using a temporary directory that removes itself. runPeldor creates an empty TemporaryFile for
// the child's standard error, forks, reads the pipe to its end, waits for the child and only then
// reads the file back. Waiting before the pipe is drained could hang on a child blocked by a full
// pipe.
TemporaryFile::TemporaryFile(const std::string& text, const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "peldor-cli-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern holds the real directory name only after this
  // call.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  directory_ = pattern;
  path_ = directory_ + "/" + name;
  std::ofstream(path_, std::ios::binary) << text;
}

TemporaryFile::~TemporaryFile() {
  std::filesystem::remove_all(directory_);
}

std::vector<std::string> words(std::string_view commandLine) {
  std::vector<std::string> result;
  std::istringstream in{std::string(commandLine)};
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

namespace {

// argv[0] is the program to start; $PELDOR names the built program for a shell.
ProgramRun runProgram(std::vector<char*> argv) {
  const TemporaryFile errors("");
  argv.push_back(nullptr);
  ProgramRun run;
  std::array<int, 2> pipeEnds{};
  if (pipe(pipeEnds.data()) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    const int input = open("/dev/null", O_RDONLY);
    const int error = open(errors.path().c_str(), O_WRONLY | O_TRUNC);
    if (input < 0 || error < 0) _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    setenv("PELDOR", PELDOR_BINARY, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
    run.out.append(buffer.data(), static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.peakKilobytes = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  err << std::ifstream(errors.path()).rdbuf();
  run.err = err.str();
  return run;
}

}  // namespace

ProgramRun runPeldor(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(PELDOR_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  return runProgram(argv);
}

ProgramRun runInShell(const std::string& script) {
  return runProgram(
      {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str())});
}

}  // namespace peldor::cli::testing
