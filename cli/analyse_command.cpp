// SPDX-License-Identifier: GPL-3.0-or-later
// peldor analyse: every figure of one given network in its conditions.
#include <memory>

#include "circuit/analysis.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/line_options.h"
#include "cli/output_options.h"
#include "cli/station_results.h"
#include "cli/usage_error.h"

namespace peldor::cli {

namespace {

struct AnalyseOptions {
  CircuitOptions circuit;
  NetworkOptions network;
  OutputOptions output;
  LineOptions line;
};

}  // namespace

Command setupAnalyse(CLI::App& parent) {
  auto options = std::make_shared<AnalyseOptions>();
  CLI::App* app = parent.add_subcommand(
      "analyse", "Currents, voltages, losses and match of one network at one frequency");
  app->alias("analyze");
  options->circuit.add(*app);
  options->network.add(*app);
  options->output.add(*app, "the row of figures");
  options->line.add(*app);
  app->footer(
      "With --line, the load is the antenna at the line's far end: the tuner sees the line's\n"
      "input, and the output adds the line and the station's budget.\n"
      "\n"
      "Examples:\n"
      "  peldor analyse --freq 3.573 --c1 76 --c2 120 --l 2.2 --load 25-j30 --power 1000\n"
      "  peldor analyse --freq 7.1 --c1 100 --c2 300 --l 2 --load 800+j1200 \\\n"
      "      --line window-450:20 --power 400\n");
  return {app, [options](std::ostream& out) {
            circuit::Conditions conditions = options->circuit.resolve();
            const circuit::Network network = options->network.resolve();
            const std::optional<FeedLine> line = options->line.resolve();
            if (!line) {
              const circuit::Analysis analysis = circuit::analyse(network, conditions);
              options->output.write(out, output::analysisRecord(analysis), analysis);
              return kExitSuccess;
            }
            const circuit::Complex antenna = conditions.loadOhm;
            conditions.loadOhm = circuit::loadAtTuner(line->spec, conditions.frequencyMhz, antenna);
            const circuit::Analysis analysis = circuit::analyse(network, conditions);
            const StationResult station = circuit::stationResult(line->spec, antenna, analysis);
            output::Record record = output::analysisRecord(analysis);
            addStationFields(record, *line, station);
            options->output.write(out, record, analysis, stationLeadLines(*line, station));
            return kExitSuccess;
          }};
}

}  // namespace peldor::cli
