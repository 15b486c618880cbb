// Standard output and error caught by swapping the streams' buffers for the run.
#include "tests/cli/workbench_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/workbench.h"

namespace peldor::testing_cli {

// Calls the workbench's entry point directly and returns its status with the captured text, and
// writes the input files such runs can read. The capture replaces the buffers of the process-wide
// std::cout and std::cerr, so runs must not overlap.
WorkbenchRun runWorkbench(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"peldor"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* const coutBuffer = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const cerrBuffer = std::cerr.rdbuf(err.rdbuf());
  const int status = cli::runWorkbench(static_cast<int>(argv.size()), argv.data());
  // Restored before `out` and `err` are destroyed, or the global streams would point at dead
  // buffers.
  std::cout.rdbuf(coutBuffer);
  std::cerr.rdbuf(cerrBuffer);
  return {status, out.str(), err.str()};
}

std::string writeTestFile(const std::string& name, const std::string& text) {
  const std::filesystem::path dir = std::filesystem::path(PELDOR_BUILD_DIR) / "test-cli";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  // A file of the same name is overwritten, so tests sharing a name share the file.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace peldor::testing_cli
