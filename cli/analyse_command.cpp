// SPDX-License-Identifier: GPL-3.0-or-later
// peldor analyse: every figure of one given network in its conditions.
#include <memory>
#include <optional>

#include "circuit/analysis.h"
#include "circuit/power_source.h"
#include "cli/batch_conditions.h"
#include "cli/batch_file.h"
#include "cli/batch_output.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/line_options.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/rating_options.h"
#include "cli/station_results.h"
#include "cli/usage_error.h"
#include "output/power_record.h"

namespace peldor::cli {

namespace {

struct AnalyseOptions {
  CircuitOptions circuit;
  NetworkOptions network;
  OutputOptions output;
  LineOptions line;
  RatingOptions ratings;
  std::string batch;
  CLI::Option* batchOption = nullptr;
};

// The value an option gives a batch column the file lacks: none when the option has no value.
std::optional<double> optionValue(const CLI::Option* option, const std::string& name,
                                  const std::string& text) {
  if (option->count() == 0) return std::nullopt;
  return positiveValue(name, text);
}

// The batch's columns, in the order the rows hold them: the conditions, then the network, with
// the command line's values (or the defaults) for the columns a file does not have.
std::vector<BatchColumn> batchColumns(const AnalyseOptions& o) {
  std::vector<BatchColumn> columns = conditionColumns(o.circuit, o.circuit.shared.resolve());
  const NetworkOptions& n = o.network;
  columns.push_back({"c1_pf", BatchValue::Positive, optionValue(n.given[0], "--c1", n.c1), "--c1"});
  columns.push_back({"c2_pf", BatchValue::Positive, optionValue(n.given[1], "--c2", n.c2), "--c2"});
  columns.push_back({"l_uh", BatchValue::Positive, optionValue(n.given[2], "--l", n.l), "--l"});
  return columns;
}

int runBatch(const AnalyseOptions& o, std::ostream& out) {
  const BatchTable table = readBatch(o.batch, batchColumns(o));
  checkRowPowers(table, o.batch);
  const bool json = o.output.json;
  const circuit::PartRatings ratings = o.ratings.resolve();
  const circuit::PowerSource commandLine = o.circuit.shared.source();
  writeBatch(out, table, [&](std::string& text, std::span<const double> v, std::size_t i) {
    const std::size_t n = kFirstCommandColumn;
    const circuit::PowerSource source = powerSourceOf(v, commandLine);
    const output::Record record = output::poweredAnalysisRecord(
        circuit::analyseFrom({v[n], v[n + 1], v[n + 2]}, conditionsOf(v, source), source),
        {source, ratings});
    appendBatchRecord(text, record, i, json);
  });
  return kExitSuccess;
}

}  // namespace

Command setupAnalyse(CLI::App& parent) {
  auto options = std::make_shared<AnalyseOptions>();
  CLI::App* app = parent.add_subcommand(
      "analyse", "Currents, voltages, losses and match of one network at one frequency");
  app->alias("analyze");
  options->circuit.add(*app);
  options->network.add(*app);
  options->ratings.add(*app);
  options->output.add(*app, "the row of figures");
  options->line.add(*app);
  options->batchOption =
      app->add_option("--batch", options->batch,
                      "Many networks, one a line of a CSV file (- for standard input); "
                      "writes a CSV row (or with --json a JSON line) for each")
          ->type_name("FILE");
  // A feed line belongs to one antenna; the rows of a batch are many.
  options->batchOption->excludes(options->line.lineOption);
  app->footer(
      "With --line, the load is the antenna at the line's far end: the tuner sees the line's\n"
      "input, and the output adds the line and the station's budget.\n"
      "With --batch, the file's header names its columns: frequency_mhz, c1_pf, c2_pf, l_uh,\n"
      "load_r_ohm, load_x_ohm, coil_q, cap_q, power_w, tx_power_w, z0_ohm. A column it lacks\n"
      "takes the option's value (--freq, --c1, ... --z0), or the option's default. A row gives\n"
      "power_w (as --power) or tx_power_w (as --tx-power), not both; a row with neither, or\n"
      "with both cells blank, takes the command line's.\n"
      "With --tx-power the input takes the transmitter's forward power less what it reflects.\n"
      "With --v-max or --i-max the output gives the most power within the ratings (JSON:\n"
      "max_power_w, max_power_limited_by), in the terms of --power or --tx-power.\n"
      "\n"
      "Examples:\n"
      "  peldor analyse --freq 3.573 --c1 76 --c2 120 --l 2.2 --load 25-j30 --power 1000\n"
      "  peldor analyse --freq 7.1 --c1 100 --c2 300 --l 2 --load 800+j1200 \\\n"
      "      --line window-450:20 --power 400\n"
      "  peldor analyse --freq 3.6 --c1 150 --c2 200 --l 3 --load 25-j30 --tx-power 100 \\\n"
      "      --v-max 3000 --i-max 8\n"
      "  peldor analyse --batch networks.csv --power 400 > results.csv\n");
  return {
      app, [options](std::ostream& out) {
        if (options->batchOption->count() > 0) return runBatch(*options, out);
        circuit::Conditions conditions = options->circuit.resolve();
        const output::PowerFacts power{options->circuit.shared.source(),
                                       options->ratings.resolve()};
        const circuit::Network network = options->network.resolve();
        const std::optional<FeedLine> line = options->line.resolve();
        const circuit::Complex antenna = conditions.loadOhm;
        if (line)
          conditions.loadOhm = circuit::loadAtTuner(line->spec, conditions.frequencyMhz, antenna);
        const circuit::Analysis analysis = circuit::analyseFrom(network, conditions, power.source);
        output::Record record = output::poweredAnalysisRecord(analysis, power);
        std::vector<std::string> lead = output::powerLines(analysis, power);
        if (line) {
          const StationResult station = circuit::stationResult(line->spec, antenna, analysis);
          addStationFields(record, *line, station);
          for (std::string& text : stationLeadLines(*line, station))
            lead.push_back(std::move(text));
        }
        options->output.write(out, record, analysis, lead);
        return kExitSuccess;
      }};
}

}  // namespace peldor::cli
