// SPDX-License-Identifier: GPL-3.0-or-later
// peldor sweep: one network, set once, across a band: per point Zin, SWR, efficiency, loss and
// each part's peak voltage; the SWR 1.5 and 2 bands; a text chart on a terminal; an SVG plot.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

#include "circuit/sweep.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/load_file_option.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/plausible_units.h"
#include "cli/shared_conditions.h"
#include "cli/svg_option.h"
#include "cli/terminal_facts.h"
#include "cli/usage_error.h"
#include "output/number_text.h"
#include "output/sweep_svg.h"
#include "output/sweep_writers.h"
#include "output/table_writer.h"
#include "output/text_chart.h"

namespace peldor::cli {

namespace {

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
};

int pointsValue(const std::string& text) {
  const double value = positiveValue("--points", text);
  if (value != std::floor(value) || value < 2 || value > kMaxPoints) {
    throw UsageError(valueError("--points", text,
                                "must be a whole number from 2 to " + std::to_string(kMaxPoints)));
  }
  return static_cast<int>(value);
}

// The steps: evenly spaced with one load, or the file's points inside --from and --to.
std::vector<circuit::FrequencyLoad> steps(const SweepOptions& options) {
  std::vector<circuit::FrequencyLoad> all;
  if (options.loadFile.given()) {
    if (options.pointsOption->count() > 0) {
      throw UsageError("--points: with --load-file the sweep takes the file's frequencies");
    }
    const double from = options.fromOption->count() ? positiveValue("--from", options.from) : 0;
    const double to = options.toOption->count() ? positiveValue("--to", options.to) : INFINITY;
    for (const loads::LoadPoint& point : options.loadFile.read()) {
      if (point.frequencyMhz >= from && point.frequencyMhz <= to) {
        all.push_back({point.frequencyMhz, point.impedanceOhm});
      }
    }
    if (all.empty()) {
      throw UsageError(
          valueError("--load-file", options.loadFile.path, "no point between --from and --to"));
    }
    return all;
  }
  requireGiven(options.fromOption);
  requireGiven(options.toOption);
  if (options.loadOption->count() == 0) throw UsageError("--load or --load-file is required");
  const double from = positiveValue("--from", options.from);
  const double to = positiveValue("--to", options.to);
  warnIfImplausible(std::cerr, "--from", from, Quantity::FrequencyMhz);
  warnIfImplausible(std::cerr, "--to", to, Quantity::FrequencyMhz);
  if (!(to > from)) throw UsageError(valueError("--to", options.to, "must be above --from"));
  const circuit::Complex load = loadValue("--load", options.load);
  for (const double f : circuit::evenFrequencies(from, to, pointsValue(options.points))) {
    all.push_back({f, load});
  }
  return all;
}

std::string networkText(const circuit::Network& network, const circuit::Conditions& base) {
  return "C1 " + output::shortestText(network.c1Pf) + " pF, L " +
         output::shortestText(network.lUh) + " µH, C2 " + output::shortestText(network.c2Pf) +
         " pF; " + partQsText(base.q);
}

// The loads and the source, for the line under the lead line. A plot names a load file without
// its folders, which would run off the page.
std::string conditionsText(const SweepOptions& options,
                           const std::vector<circuit::FrequencyLoad>& all,
                           const circuit::Conditions& base, bool forPlot) {
  std::string loads;
  if (options.loadFile.given()) {
    const std::string file = forPlot ? options.loadFile.name() : options.loadFile.path;
    loads = "Loads from " + file;
  } else {
    loads = "Load " + output::givenImpedanceText(all.front().loadOhm) + " ohm";
  }
  return loads + ", Z0 " + output::shortestText(base.z0Ohm) + " ohm, " +
         output::shortestText(base.powerW) + " W into the input";
}

output::SweepPlot plotOf(std::span<const circuit::Analysis> points,
                         const circuit::SweepBands& bands, const std::string& title,
                         const std::string& subtitle) {
  output::SweepPlot plot{title, subtitle,    points.front().conditions.z0Ohm,
                         {},    bands.swr15, bands.swr2};
  plot.points.reserve(points.size());
  for (const circuit::Analysis& point : points) {
    plot.points.push_back({point.conditions.frequencyMhz, point.zinOhm, point.swr, point.lossDb});
  }
  return plot;
}

std::string chartOf(std::span<const circuit::Analysis> points) {
  std::vector<double> frequencies;
  std::vector<double> swrs;
  for (const circuit::Analysis& point : points) {
    frequencies.push_back(point.conditions.frequencyMhz);
    swrs.push_back(point.swr);
  }
  // The scale on the left and " MHz" after the last frequency take 13 columns beside the bars.
  const int columns = std::clamp(terminalColumns(STDOUT_FILENO, 80) - 13, 16, 100);
  return output::swrTextChart(frequencies, swrs, columns, 8);
}

int run(SweepOptions& options, std::ostream& out) {
  const circuit::Network network = options.network.resolve();
  const circuit::Conditions base = options.shared.resolve();
  const std::vector<circuit::FrequencyLoad> all = steps(options);
  options.svg.open();

  const circuit::SweepPoints points = circuit::sweep(network, base, all);
  const circuit::SweepBands bands = circuit::sweepBands(points);
  const std::string lead = "Sweep of " + networkText(network, base);
  const std::string conditions = conditionsText(options, all, base, false);
  if (options.output.json) {
    output::writeSweepJson(out, points, bands);
  } else if (options.output.csv) {
    output::writeSweepCsv(out, points);
  } else {
    output::writeSweepTable(out, points, bands, options.loadFile.given(), {lead, conditions});
    if (isTerminal(STDOUT_FILENO)) out << "\n" << chartOf(points);
  }
  if (options.svg.wanted()) {
    const std::string range = output::shortestText(points.front().conditions.frequencyMhz) +
                              " to " + output::shortestText(points.back().conditions.frequencyMhz) +
                              " MHz";
    options.svg.write(
        output::sweepSvg(plotOf(points, bands, "Sweep " + range + ": " + networkText(network, base),
                                conditionsText(options, all, base, true))));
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
      app->add_option("--points", options->points, "Number of frequencies, evenly spaced")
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
  app->footer(
      "Without --load-file, --from, --to and --load are required; with it, the sweep runs at\n"
      "the file's frequencies (inside --from and --to when given). On a terminal a chart of\n"
      "the SWR follows the table.\n"
      "\n"
      "Examples:\n"
      "  peldor sweep --from 3.5 --to 3.8 --c1 220 --c2 180 --l 4.7 --load 25-j30\n"
      "  peldor sweep --c1 220 --c2 180 --l 4.7 --load-file antenna.s1p --svg sweep.svg\n");
  return {app, [options](std::ostream& out) { return run(*options, out); }};
}

}  // namespace peldor::cli
