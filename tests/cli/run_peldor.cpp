// The program run through the shell, its standard error into a temporary file.
#include "tests/cli/run_peldor.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace peldor::cli::testing {

TemporaryFile::TemporaryFile(const std::string& text) {
  std::string pattern = (std::filesystem::temp_directory_path() / "peldor-cli-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  directory_ = pattern;
  path_ = directory_ + "/file";
  std::ofstream(path_) << text;
}

TemporaryFile::~TemporaryFile() {
  std::filesystem::remove_all(directory_);
}

ProgramRun runPeldor(const std::string& arguments) {
  const TemporaryFile errors("");
  const std::string command =
      std::string(PELDOR_BINARY) + " " + arguments + " </dev/null 2>" + errors.path();
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  err << std::ifstream(errors.path()).rdbuf();
  run.err = err.str();
  return run;
}

}  // namespace peldor::cli::testing
