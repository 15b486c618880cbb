// SPDX-License-Identifier: GPL-3.0-or-later
// peldor sweep: one network, set once, across a band: per point Zin, SWR, efficiency, loss and
// each part's peak voltage; the SWR 1.5 and 2 bands; a text chart on a terminal; an SVG plot.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "circuit/sweep.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/line_options.h"
#include "cli/load_file_option.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/plausible_units.h"
#include "cli/shared_conditions.h"
#include "cli/svg_option.h"
#include "cli/sweep_stream.h"
#include "cli/terminal_facts.h"
#include "cli/usage_error.h"
#include "output/number_text.h"
#include "output/sweep_svg.h"
#include "output/sweep_writers.h"
#include "output/table_writer.h"
#include "output/text_chart.h"

namespace peldor::cli {

namespace {

// Builds the sweep subcommand and carries it out: setupSweep() binds the options before the
// command line is parsed, and run() is called afterwards through the returned callback. The raw
// option texts sit in one shared SweepOptions, which steps() turns into a list of frequency and
// load pairs. One network and one set of conditions are analysed over that list, and the resulting
// points feed the table, JSON or CSV, the terminal chart and the SVG plot. The helpers read the
// first and last entries, so the list must not be empty by the time they run.
constexpr int kMaxPoints = 10'000'000;

struct SweepOptions {
  std::string from;
  std::string to;
  std::string points = "101";
  CLI::Option* fromOption = nullptr;
  CLI::Option* toOption = nullptr;
  CLI::Option* pointsOption = nullptr;
  NetworkOptions network;
  std::string load;
  CLI::Option* loadOption = nullptr;
  LoadFileOption loadFile;
  SharedConditionOptions shared;
  OutputOptions output;
  SvgOption svg;
  LineOptions line;
};

// The value stays a double until it has passed the checks, so the cast at the end cannot overflow
// an int or drop a fraction: 2.5 differs from its floor, 2, and is refused, as is 1, which is
// below the minimum.
int pointsValue(const std::string& text) {
  const double value = positiveValue("--points", text);
  if (value != std::floor(value) || value < 2 || value > kMaxPoints) {
    throw UsageError(valueError("--points", text,
                                "must be a whole number from 2 to " + std::to_string(kMaxPoints)));
  }
  return static_cast<int>(value);
}

// The steps: evenly spaced with one load, or the file's points inside --from and --to. Evenly
// spaced steps are made as they are asked for, so that a sweep of millions holds none.
struct Steps {
  std::vector<circuit::FrequencyLoad> listed;  // from the file
  double from = 0;
  double to = 0;
  int points = 0;
  circuit::Complex load;

  std::size_t count() const {
    return listed.empty() ? static_cast<std::size_t>(points) : listed.size();
  }
  circuit::FrequencyLoad at(std::size_t i) const {
    if (!listed.empty()) return listed[i];
    return {circuit::evenFrequency(from, to, points, static_cast<int>(i)), load};
  }
};

Steps steps(const SweepOptions& options) {
  Steps all;
  if (options.loadFile.given()) {
    if (options.pointsOption->count() > 0) {
      throw UsageError("--points: with --load-file the sweep takes the file's frequencies");
    }
    const double from = options.fromOption->count() ? positiveValue("--from", options.from) : 0;
    const double to = options.toOption->count() ? positiveValue("--to", options.to) : INFINITY;
    for (const loads::LoadPoint& point : options.loadFile.readRising()) {
      if (point.frequencyMhz >= from && point.frequencyMhz <= to) {
        all.listed.push_back({point.frequencyMhz, point.impedanceOhm});
      }
    }
    if (all.listed.empty()) {
      throw UsageError(
          valueError("--load-file", options.loadFile.path, "no point between --from and --to"));
    }
    return all;
  }
  requireGiven(options.fromOption);
  requireGiven(options.toOption);
  if (options.loadOption->count() == 0) throw UsageError("--load or --load-file is required");
  all.from = positiveValue("--from", options.from);
  all.to = positiveValue("--to", options.to);
  warnIfImplausible(std::cerr, "--from", all.from, Quantity::FrequencyMhz);
  warnIfImplausible(std::cerr, "--to", all.to, Quantity::FrequencyMhz);
  if (!(all.to > all.from))
    throw UsageError(valueError("--to", options.to, "must be above --from"));
  all.load = loadValue("--load", options.load);
  all.points = pointsValue(options.points);
  return all;
}

std::string networkText(const circuit::Network& network, const circuit::Conditions& base) {
  return "C1 " + output::shortestText(network.c1Pf) + " pF, L " +
         output::shortestText(network.lUh) + " µH, C2 " + output::shortestText(network.c2Pf) +
         " pF; " + partQsText(base.q);
}

// The loads and the source, for the line under the lead line. A plot names a load file without
// its folders, which would run off the page.
std::string conditionsText(const SweepOptions& options, const Steps& all,
                           const circuit::Conditions& base, bool forPlot) {
  std::string loads;
  if (options.loadFile.given()) {
    const std::string file = forPlot ? options.loadFile.name() : options.loadFile.path;
    loads = "Loads from " + file;
  } else {
    loads = "Load " + output::givenImpedanceText(all.load) + " ohm";
  }
  return loads + ", Z0 " + output::shortestText(base.z0Ohm) + " ohm, " +
         powerSourceText(options.shared.source());
}

std::string chartOf(const SweepKept& kept) {
  // The scale on the left and " MHz" after the last frequency take 13 columns beside the bars.
  const int columns = std::clamp(terminalColumns(STDOUT_FILENO, 80) - 13, 16, 100);
  return output::swrTextChart(kept.chartMhz, kept.chartSwr, columns, 8);
}

int run(SweepOptions& options, std::ostream& out) {
  const circuit::Network network = options.network.resolve();
  const circuit::Conditions base = options.shared.resolve();
  const Steps all = steps(options);
  const std::optional<FeedLine> line = options.line.resolve();
  options.svg.open(options.loadFile.inputs());

  const std::string lead = "Sweep of " + networkText(network, base);
  SweepRequest request;
  request.network = network;
  request.base = base;
  request.power.source = options.shared.source();
  request.count = all.count();
  request.step = [&all](std::size_t i) { return all.at(i); };
  request.format = options.output.json  ? TextFormat::Json
                   : options.output.csv ? TextFormat::Csv
                                        : TextFormat::Table;
  request.loadPerPoint = options.loadFile.given();
  request.columns = options.output.columns();
  request.leadLines = {lead, conditionsText(options, all, base, false)};
  if (line) {
    request.leadLines.push_back("Through " + line->lengthText + " of " + line->type + " (" +
                                line->name +
                                "): the load is the antenna at its far end; the SWR is the "
                                "tuner's input");
  }
  request.line = line;
  request.keepChart = request.format == TextFormat::Table && isTerminal(STDOUT_FILENO);
  request.keepPlot = options.svg.wanted();
  SweepKept kept = writeSweep(out, request);
  if (request.keepChart) out << "\n" << chartOf(kept);
  if (options.svg.wanted()) {
    const std::string range = output::shortestText(all.at(0).frequencyMhz) + " to " +
                              output::shortestText(all.at(all.count() - 1).frequencyMhz) + " MHz";
    output::SweepPlot plot{"Sweep " + range + ": " + networkText(network, base),
                           conditionsText(options, all, base, true),
                           base.z0Ohm,
                           std::move(kept.plot),
                           kept.summary.bands.swr15,
                           kept.summary.bands.swr2};
    options.svg.write(output::sweepSvg(plot));
  }
  return kExitSuccess;
}

}  // namespace

Command setupSweep(CLI::App& parent) {
  auto options = std::make_shared<SweepOptions>();
  CLI::App* app = parent.add_subcommand(
      "sweep", "One network, set once, across a band of frequencies: match, loss, voltages");
  options->fromOption =
      app->add_option("--from", options->from, "First frequency in MHz")->type_name("MHZ");
  options->toOption =
      app->add_option("--to", options->to, "Last frequency in MHz")->type_name("MHZ");
  options->pointsOption =
      app->add_option("--points", options->points,
                      "Number of frequencies, evenly spaced; not with --load-file")
          ->type_name("N")
          ->capture_default_str();
  options->network.add(*app);
  options->loadOption =
      app->add_option("--load", options->load, "Load R+jX in ohm, the same at every frequency")
          ->type_name("Z");
  options->loadFile.add(*app, "Measured loads, one per frequency, in place of --load");
  options->loadOption->excludes(options->loadFile.option);
  options->shared.add(*app);
  options->output.add(*app, "one row per frequency");
  options->svg.add(*app, "SWR and loss against frequency, and Zin on a Smith chart,");
  options->line.add(*app);
  app->footer(
      "Without --load-file, --from, --to and --load are required; with it, the sweep runs at\n"
      "the file's frequencies (inside --from and --to when given). On a terminal a chart of\n"
      "the SWR follows the table. With --line, each load is the antenna at the line's far end,\n"
      "turned by the line at each frequency; the loss plotted is then the station's.\n"
      "\n"
      "Examples:\n"
      "  peldor sweep --from 3.5 --to 3.8 --c1 220 --c2 180 --l 4.7 --load 25-j30\n"
      "  peldor sweep --c1 220 --c2 180 --l 4.7 --load-file antenna.s1p --svg sweep.svg\n"
      "  peldor sweep --from 7 --to 7.2 --c1 80 --c2 23 --l 6.7 --load 800+j1200 \\\n"
      "      --line window-450:20\n");
  return {app, [options](std::ostream& out) { return run(*options, out); }};
}

}  // namespace peldor::cli
