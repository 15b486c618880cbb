// SPDX-License-Identifier: GPL-3.0-or-later
// peldor analyse: every figure of one given network in its conditions.
#include <memory>

#include "circuit/analysis.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/output_options.h"
#include "cli/usage_error.h"

namespace peldor::cli {

namespace {

struct AnalyseOptions {
  CircuitOptions circuit;
  NetworkOptions network;
  OutputOptions output;
};

}  // namespace

Command setupAnalyse(CLI::App& parent) {
  // The parser keeps references to the option strings and the returned function reads them after
  // this one has ended, so both need a lifetime beyond this scope. The function's copy of the
  // shared pointer provides it.
  auto options = std::make_shared<AnalyseOptions>();
  CLI::App* app = parent.add_subcommand(
      "analyse", "Currents, voltages, losses and match of one network at one frequency");
  app->alias("analyze");
  options->circuit.add(*app);
  options->network.add(*app);
  options->output.add(*app, "the row of figures");
  app->footer(
      "Example:\n"
      "  peldor analyse --freq 3.573 --c1 76 --c2 120 --l 2.2 --load 25-j30 --power 1000\n");
  return {app, [options](std::ostream& out) {
            // Resolving waits until the command runs, because the bound strings are filled only by
            // parsing. The conditions come first, so a fault in them is reported before one in the
            // network's parts.
            const circuit::Conditions conditions = options->circuit.resolve();
            const circuit::Network network = options->network.resolve();
            const circuit::Analysis analysis = circuit::analyse(network, conditions);
            options->output.write(out, output::analysisRecord(analysis), analysis);
            return kExitSuccess;
          }};
}

}  // namespace peldor::cli
