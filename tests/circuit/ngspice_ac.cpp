// Writing the netlist with its control block, running ngspice in batch mode, reading
// "name = value" lines back.
#include "tests/circuit/ngspice_ac.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peldor::testing_spice {

std::string spiceNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::map<std::string, double> runAc(const std::string& netlist, double frequencyHz,
                                    const std::vector<std::string>& expressions) {
  static std::atomic<int> serial = 0;
  const std::filesystem::path path =
      std::filesystem::path(PELDOR_BUILD_DIR) /
      ("spice-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".cir");
  {
    std::ofstream file(path);
    file << "* workbench check\n"
         << netlist << ".control\nset numdgt=17\nac lin 1 " << spiceNumber(frequencyHz) << " "
         << spiceNumber(frequencyHz) << "\nprint";
    for (const std::string& expression : expressions) file << " " << expression;
    file << "\n.endc\n.end\n";
  }
  std::FILE* pipe = popen(("ngspice -b '" + path.string() + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run ngspice");
  std::string output;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
    output.append(buffer, got);
  }
  pclose(pipe);
  std::filesystem::remove(path);

  std::map<std::string, double> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    values[line.substr(0, equals)] = std::stod(line.substr(equals + 3));
  }
  for (const std::string& expression : expressions) {
    if (!values.count(expression)) {
      throw std::runtime_error("ngspice printed no " + expression + ":\n" + output);
    }
  }
  return values;
}

}  // namespace peldor::testing_spice
