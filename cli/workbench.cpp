// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level app: the commands, --help and --version, and the one-line form of every
// usage error. Nothing here touches the terminal's modes.
#include "cli/workbench.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <new>
#include <system_error>
#include <vector>

#include "cli/command.h"
#include "cli/help_formatter.h"
#include "cli/option_values.h"
#include "cli/run_failure.h"
#include "cli/standard_output.h"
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
    "Units: MHz, pF, µH, ohm, W. Power is what the network's input accepts, Re(Zin)|I|^2\n"
    "(--power), or a Z0 transmitter's forward power (--tx-power), of which the input takes\n"
    "all but the reflected part; currents and voltages are RMS, peak = sqrt(2) x RMS.\n"
    "A Q may be 'inf' (lossless).\n"
    "Numbers work from 1e-30 to 1e30 in these units; others are refused.\n"
    "\n"
    "Exit status: 0 done, 1 the run failed (a write, such as to a full disk; out of memory),\n"
    "2 usage error, 3 no match (tune: no setting of the tuner; design --exact: none with the\n"
    "designed coil). A closed pipe (| head) ends quietly.\n"
    "Run 'peldor COMMAND --help' for a command's options and examples.\n";

// A message as one line: CLI11 and the commands never need more.
std::string oneLine(std::string message) {
  for (char& c : message)
    if (c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

// The parser says "--freq: 1 required MHZ missing" of an option given without its value.
std::string plainMissingValue(const std::string& message) {
  const std::string required = ": 1 required ";
  const std::string missing = " missing";
  const std::size_t at = message.find(required);
  if (at == std::string::npos || !message.ends_with(missing)) return message;
  const std::size_t type = at + required.size();
  return message.substr(0, at) + ": its value (" +
         message.substr(type, message.size() - missing.size() - type) + ") is missing";
}

// The parser's messages quote the arguments at fault whole: each is shown as a value is.
std::string shortWords(const std::string& message) {
  std::string shown;
  std::size_t start = 0;
  while (start <= message.size()) {
    const std::size_t end = std::min(message.find(' ', start), message.size());
    shown += shownValue(std::string_view(message).substr(start, end - start));
    if (end < message.size()) shown += ' ';
    start = end + 1;
  }
  return shown;
}

// Runs the command that was parsed. Its options are resolved before it writes anything, so that
// a usage error leaves standard output empty; its rows go out as they are made.
int runCommand(const Command& command) {
  const std::string name = "peldor " + command.app->get_name() + ": ";
  try {
    const int status = command.run(std::cout);
    std::cout.flush();
    return status;
  } catch (const UsageError& error) {
    std::cerr << name << oneLine(error.what()) << "\n";
    return kExitUsage;
  } catch (const WriteFailure& failure) {
    if (failure.readerGone()) return kExitSuccess;
    std::cerr << name << failure.what() << "\n";
  } catch (const RunFailure& failure) {
    std::cerr << name << failure.what() << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << name << "out of memory\n";
  } catch (const std::system_error& error) {  // such as a thread the system would not start
    std::cerr << name << oneLine(error.what()) << "\n";
  }
  return kExitFailure;
}

// The command the arguments named, or null before one was reached.
const CLI::App* chosenCommand(const std::vector<Command>& commands) {
  const auto chosen = std::find_if(commands.begin(), commands.end(),
                                   [](const Command& command) { return command.app->parsed(); });
  return chosen == commands.end() ? nullptr : chosen->app;
}

int parseAndRun(int argc, const char* const* argv) {
  CLI::App app("PELDOR: a T-network tuner calculator and workbench", "peldor");
  app.set_version_flag("--version", std::string("peldor ") + PELDOR_VERSION);
  app.require_subcommand(0, 1);
  app.footer(kConventions);
  app.formatter(std::make_shared<HelpFormatter>());  // the commands take it up as they are added

  const std::vector<Command> commands = {setupAnalyse(app), setupDesign(app),   setupTune(app),
                                         setupSweep(app),   setupCoverage(app), setupLine(app)};
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {  // --help, --version
    const int status = app.exit(done);
    std::cout.flush();
    return status;
  } catch (const CLI::ExtrasError&) {
    const CLI::App* const chosen = chosenCommand(commands);
    std::cerr << unknownArgumentsMessage(app, chosen, app.remaining(true)) << "\n";
    return kExitUsage;
  } catch (const CLI::ParseError& error) {
    // Named by its command, as every other usage error of a command is.
    const CLI::App* const chosen = chosenCommand(commands);
    std::cerr << "peldor" << (chosen ? " " + chosen->get_name() : std::string()) << ": "
              << shortWords(plainMissingValue(oneLine(error.what()))) << "\n";
    return kExitUsage;
  }

  for (const Command& command : commands) {
    if (command.app->parsed()) return runCommand(command);
  }
  std::cerr << "peldor: a command is required (run 'peldor --help' for the list)\n";
  return kExitUsage;
}

}  // namespace

int runWorkbench(int argc, const char* const* argv) {
  // A failed write throws from the stream's buffer, through the stream, to the command's run.
  // Standard error is not tied to standard output meanwhile: the message of a failed write
  // must not wait on another try at that write.
  const std::ios::iostate before = std::cout.exceptions();
  std::cout.exceptions(std::ios::badbit);
  std::ostream* const tied = std::cerr.tie(nullptr);
  int status = kExitFailure;
  try {
    status = parseAndRun(argc, argv);
  } catch (const WriteFailure& failure) {  // of --help or --version
    status = failure.readerGone() ? kExitSuccess : kExitFailure;
    if (!failure.readerGone()) std::cerr << "peldor: " << failure.what() << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "peldor: out of memory\n";
  }
  std::cerr.tie(tied);
  std::cout.clear();
  std::cout.exceptions(before);
  return status;
}

int runWorkbenchOnStandardOutput(int argc, const char* const* argv) {
  guardStandardDescriptors();
  DescriptorBuffer buffer(STDOUT_FILENO);
  std::streambuf* const before = std::cout.rdbuf(&buffer);
  const int status = runWorkbench(argc, argv);
  std::cout.rdbuf(before);
  return status;
}

}  // namespace peldor::cli
