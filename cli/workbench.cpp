// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level app: the commands, --help and --version, and the one-line form of every
// usage error. Nothing here touches the terminal's modes.
#include "cli/workbench.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

#include "cli/command.h"
#include "cli/help_formatter.h"
#include "cli/unknown_arguments.h"
#include "cli/usage_error.h"

#ifndef PELDOR_VERSION
#error "PELDOR_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace peldor::cli {

namespace {

constexpr const char* kConventions =
    "With no arguments, peldor starts the interactive tuner calculator.\n"
    "\n"
    "The circuit: source and reference impedance Z0; series C1; shunt coil L to ground with\n"
    "loss resistance X_L/Q_L; series C2; load R+jX. Each capacitor has loss resistance |X_C|/Q_C.\n"
    "Units: MHz, pF, µH, ohm, W. Power is what the network's input accepts, Re(Zin)|I|^2;\n"
    "currents and voltages are RMS, peak = sqrt(2) x RMS. A Q may be 'inf' (lossless).\n"
    "\n"
    "Exit status: 0 done, 2 usage error, 3 no setting of the tuner matches.\n"
    "Run 'peldor COMMAND --help' for a command's options and examples.\n";

// A message as one line: CLI11 and the commands never need more.
std::string oneLine(std::string message) {
  for (char& c : message)
    if (c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

}  // namespace

int runWorkbench(int argc, const char* const* argv) {
  CLI::App app("PELDOR: a T-network tuner calculator and workbench", "peldor");
  app.set_version_flag("--version", std::string("peldor ") + PELDOR_VERSION);
  app.require_subcommand(0, 1);
  app.footer(kConventions);
  app.formatter(std::make_shared<HelpFormatter>());  // the commands take it up as they are added

  const std::vector<Command> commands = {setupAnalyse(app), setupDesign(app), setupTune(app),
                                         setupSweep(app), setupCoverage(app)};
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {  // --help, --version
    return app.exit(done);
  } catch (const CLI::ExtrasError&) {
    const auto chosen = std::find_if(commands.begin(), commands.end(),
                                     [](const Command& command) { return command.app->parsed(); });
    std::cerr << unknownArgumentsMessage(app, chosen == commands.end() ? nullptr : chosen->app,
                                         app.remaining(true))
              << "\n";
    return kExitUsage;
  } catch (const CLI::ParseError& error) {
    std::cerr << "peldor: " << oneLine(error.what()) << "\n";
    return kExitUsage;
  }

  for (const Command& command : commands) {
    if (!command.app->parsed()) continue;
    // The result is written whole or not at all: a usage error found while resolving the
    // options leaves standard output empty.
    std::ostringstream out;
    try {
      const int status = command.run(out);
      std::cout << out.str() << std::flush;
      return status;
    } catch (const UsageError& error) {
      std::cerr << "peldor " << command.app->get_name() << ": " << oneLine(error.what()) << "\n";
      return kExitUsage;
    }
  }
  std::cerr << "peldor: a command is required (run 'peldor --help' for the list)\n";
  return kExitUsage;
}

}  // namespace peldor::cli
