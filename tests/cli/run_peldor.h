// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built program with arguments, standard input from /dev/null, and keeps its status,
// standard output and standard error apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace peldor::cli::testing {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  long peakKilobytes = 0;  // the most memory the program (or shell) held at once
};

// The arguments after the program's name, each passed as it is (no shell between).
ProgramRun runPeldor(const std::vector<std::string>& arguments);

// A script run by /bin/sh -c, with $PELDOR naming the built program, for what needs a shell:
// standard output sent elsewhere or closed, a pipe, a resource limit.
ProgramRun runInShell(const std::string& script);

// A command line split at its spaces, for arguments that need no quoting.
std::vector<std::string> words(std::string_view commandLine);

// A file of that name in a fresh temporary directory holding text (a name's extension can
// matter to the program); the directory goes when the object does.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& text, const std::string& name = "file");
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string directory_;
  std::string path_;
};

}  // namespace peldor::cli::testing
