// The workbench run in process, as from a shell: its arguments in, its status and what it wrote
// to standard output and standard error out.
#pragma once

#include <string>
#include <vector>

namespace peldor::testing_cli {

struct WorkbenchRun {
  int status;
  std::string out;
  std::string err;
};

// `args` after the program's name, e.g. {"sweep", "--from", "3.5", ...}.
WorkbenchRun runWorkbench(const std::vector<std::string>& args);

// A file under the build directory holding `text`; returns its path.
std::string writeTestFile(const std::string& name, const std::string& text);

}  // namespace peldor::testing_cli
