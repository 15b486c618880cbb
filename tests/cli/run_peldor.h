// Runs the built program with arguments, standard input from /dev/null, and keeps its status,
// standard output and standard error apart.
#pragma once

#include <string>

namespace peldor::cli::testing {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// arguments is a shell word list, quoted by the caller where needed.
ProgramRun runPeldor(const std::string& arguments);

// A file in a fresh temporary directory holding text; the directory goes when the test ends.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& text);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string directory_;
  std::string path_;
};

}  // namespace peldor::cli::testing
