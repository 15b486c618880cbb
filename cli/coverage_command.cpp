// SPDX-License-Identifier: GPL-3.0-or-later
// peldor coverage: can this tuner match these loads? The loads come from the circle of constant
// SWR, a grid of R by X, or a measured file; each is tuned on every core, the output in the order
// of the loads, and the count matched closes it.
#include <unistd.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <memory>

#include "cli/band_coverage.h"
#include "cli/band_options.h"
#include "cli/command.h"
#include "cli/coverage_stream.h"
#include "cli/line_options.h"
#include "cli/load_file_option.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/plausible_units.h"
#include "cli/progress_bar.h"
#include "cli/shared_conditions.h"
#include "cli/svg_option.h"
#include "cli/tuner_defaults.h"
#include "cli/tuner_options.h"
#include "cli/usage_error.h"
#include "loads/generated_loads.h"
#include "loads/text_lines.h"
#include "loads/working_range.h"
#include "output/bands_svg.h"
#include "output/coverage_svg.h"
#include "output/coverage_writers.h"
#include "output/number_text.h"

namespace peldor::cli {

namespace {

constexpr int kMaxPhases = 1'000'000;
constexpr int kMaxSteps = 1'000;
// Past it S^2 + 1 and S^2 - 1 round to one value, and the load at the circle's R = Z0 S end no
// longer comes out of the circle's formula.
constexpr double kMaxSwr = 1e6;

struct CoverageOptions {
  TunerOptions tuner;
  SharedConditionOptions shared;
  std::string frequency;
  std::string swr;
  std::string phases = "72";
  std::string rRange;
  std::string xRange;
  std::string steps = "10";
  std::string threads;
  CLI::Option* frequencyOption = nullptr;
  CLI::Option* swrOption = nullptr;
  CLI::Option* rRangeOption = nullptr;
  CLI::Option* xRangeOption = nullptr;
  CLI::Option* threadsOption = nullptr;
  LoadFileOption loadFile;
  OutputOptions output;
  SvgOption svg;
  LineOptions line;
  BandOptions bands;
};

int wholeValue(const std::string& option, const std::string& text, int most) {
  const double value = positiveValue(option, text);
  // A fraction such as 2.5 differs from its floor and is refused. The upper limit is tested before
  // the cast below, since converting a double outside the range of int is undefined; an infinity
  // equals its own floor and is stopped here too.
  if (value != std::floor(value) || value > most) {
    throw UsageError(
        valueError(option, text, "must be a whole number from 1 to " + std::to_string(most)));
  }
  return static_cast<int>(value);
}

// C:D of any finite numbers, C not above D: a reactance range is often negative at one end.
loads::ValueRange signedRange(const std::string& option, const std::string& text) {
  const std::size_t colon = text.find(':');
  const auto low = loads::parseNumber(std::string_view(text).substr(0, colon));
  const auto high = colon == std::string::npos
                        ? std::nullopt
                        : loads::parseNumber(std::string_view(text).substr(colon + 1));
  if (!low || !high) throw UsageError(valueError(option, text, "not a range MIN:MAX"));
  if (!loads::inWorkingSize(*low) || !loads::inWorkingSize(*high)) {
    throw UsageError(valueError(
        option, text,
        std::string("outside the range that works, ") + loads::kWorkingRangeText + " in size"));
  }
  if (*low > *high) throw UsageError(valueError(option, text, "MIN exceeds MAX"));
  return {*low, *high};
}

// The R by X grid of loads, at any frequency.
struct GridLoads {
  Range r;
  loads::ValueRange x;
  int steps;

  std::size_t count() const {
    return static_cast<std::size_t>(steps) * static_cast<std::size_t>(steps);
  }
  circuit::FrequencyLoad at(double frequencyMhz, std::size_t i) const {
    const loads::LoadPoint load =
        loads::gridLoad(frequencyMhz, {r.min, r.max}, x, steps, static_cast<long>(i));
    return {load.frequencyMhz, load.impedanceOhm};
  }
};

GridLoads gridValue(const CoverageOptions& o) {
  requireGiven(o.rRangeOption);
  requireGiven(o.xRangeOption);
  const Range r = rangeValue("--r-range", o.rRange);
  const loads::ValueRange x = signedRange("--x-range", o.xRange);
  return {r, x, wholeValue("--steps", o.steps, kMaxSteps)};
}

// The loads, each made when it is tuned (those of a circle or a grid) or read from the file.
struct LoadSet {
  std::size_t count = 0;
  std::function<circuit::FrequencyLoad(std::size_t)> at;
  std::string description;
  std::string plotDescription;  // the same, a load file named without its folders
  std::optional<double> swrCircle;
};

// `circleZ0Ohm` is the SWR circle's reference: Z0, or through a line the line's own impedance,
// since the circle is then at the antenna.
LoadSet loadSet(const CoverageOptions& o, double circleZ0Ohm) {
  const bool circle = o.swrOption->count() > 0;
  const bool grid = o.rRangeOption->count() > 0 || o.xRangeOption->count() > 0;
  if (circle + grid + o.loadFile.given() != 1) {
    throw UsageError("give the loads one way: --swr, --r-range with --x-range, or --load-file");
  }
  LoadSet set;
  const auto made = [](const loads::LoadPoint& load) {
    return circuit::FrequencyLoad{load.frequencyMhz, load.impedanceOhm};
  };
  if (o.loadFile.given()) {
    if (o.frequencyOption->count() > 0) {
      throw UsageError("--freq: with --load-file each load comes with its own frequency");
    }
    const auto list = std::make_shared<const loads::LoadList>(o.loadFile.read());
    set.count = list->size();
    set.at = [list, made](std::size_t i) { return made((*list)[i]); };
    set.description = output::countText(list->size(), "load") + " from " + o.loadFile.path;
    set.plotDescription = output::countText(list->size(), "load") + " from " + o.loadFile.name();
  } else {
    requireGiven(o.frequencyOption);
    const double f = positiveValue("--freq", o.frequency);
    warnIfImplausible(std::cerr, "--freq", f, Quantity::FrequencyMhz);
    const std::string at = " at " + output::shortestText(f) + " MHz";
    if (circle) {
      const double swr = positiveValue("--swr", o.swr);
      if (swr < 1) throw UsageError(valueError("--swr", o.swr, "an SWR is 1 or more"));
      if (swr > kMaxSwr) {
        throw UsageError(valueError("--swr", o.swr,
                                    "outside the range that works, 1 to 1e6 (past it the "
                                    "circle's loads are not finite)"));
      }
      const int phases = wholeValue("--phases", o.phases, kMaxPhases);
      set.count = static_cast<std::size_t>(phases);
      set.at = [f, z0 = circleZ0Ohm, swr, phases, made](std::size_t i) {
        return made(loads::swrCircleLoad(f, z0, swr, phases, static_cast<int>(i)));
      };
      set.swrCircle = swr;
      set.description = output::countText(static_cast<std::size_t>(phases), "load") +
                        " on the SWR " + output::shortestText(swr) + " circle" + at;
    } else {
      const GridLoads rx = gridValue(o);
      set.count = rx.count();
      set.at = [f, rx](std::size_t i) { return rx.at(f, i); };
      set.description = output::countText(rx.count(), "load") + ", R " + o.rRange + " ohm by X " +
                        o.xRange + " ohm" + at;
    }
  }
  if (set.plotDescription.empty()) set.plotDescription = set.description;
  return set;
}

std::string tunerText(const TunerChoice& choice) {
  const circuit::Tuner& t = choice.tuner;
  std::string text = (choice.name.empty() ? "Tuner" : choice.name) + ": C1 " + rangeText(t.c1Pf) +
                     " pF, C2 " + rangeText(t.c2Pf) + " pF, L ";
  if (t.lTapsUh.empty()) {
    text += rangeText(t.lUh) + " µH";
  } else {
    for (std::size_t i = 0; i < t.lTapsUh.size(); ++i) {
      text += (i == 0 ? "" : ", ") + output::shortestText(t.lTapsUh[i]);
    }
    text += " µH (taps)";
  }
  if (std::isfinite(t.vMaxPeakV))
    text += ", at most " + output::shortestText(t.vMaxPeakV) + " V peak";
  if (t.swrMax > 1) text += "; matched within SWR " + output::shortestText(t.swrMax);
  return text;
}

unsigned threadsValue(const CoverageOptions& o) {
  return o.threadsOption->count() ? static_cast<unsigned>(wholeValue("--threads", o.threads, 4096))
                                  : 0;
}

// "Z0 50 ohm, coil Q 100, lossless capacitors, 100 W into the input; the least loss"
std::string conditionsText(const CoverageOptions& o, const circuit::Conditions& base,
                           circuit::Objective objective) {
  return "Z0 " + output::shortestText(base.z0Ohm) + " ohm, " + partQsText(base.q) + ", " +
         powerSourceText(o.shared.source()) + "; the " +
         (objective == circuit::Objective::LeastLoss ? "least loss" : "least L");
}

// " at the antenna, through 20 m of window-450": where the loads are, through a line.
std::string throughText(const std::optional<FeedLine>& line) {
  return line ? " at the antenna, through " + line->lengthText + " of " + line->type : "";
}

// The conditions, tuner and format of a run, its loads to come.
CoverageRequest coverageRequest(const CoverageOptions& o, const circuit::Conditions& base,
                                const TunerChoice& choice, unsigned threads) {
  CoverageRequest request;
  request.base = base;
  request.tuner = choice.tuner;
  request.facts = tunerFacts(o.shared, choice);
  request.described = output::tunerDescriptionRecord(describe(choice, base));
  request.objective = choice.objective;
  request.threads = threads;
  request.format = o.output.json  ? TextFormat::Json
                   : o.output.csv ? TextFormat::Csv
                                  : TextFormat::Table;
  return request;
}

// Several frequencies or SWRs: the circles or the grid at every frequency; through a line, the
// antennas at its far end, the circles around the line's impedance.
int runBands(CoverageOptions& o, std::ostream& out, const circuit::Conditions& base,
             const TunerChoice& choice, const std::optional<FeedLine>& line) {
  const bool circle = o.swrOption->count() > 0;
  const bool grid = o.rRangeOption->count() > 0 || o.xRangeOption->count() > 0;
  if (circle + grid + o.loadFile.given() != 1) {
    throw UsageError("give the loads one way: --swr, --r-range with --x-range, or --load-file");
  }
  if (o.loadFile.given()) {
    throw UsageError(std::string(o.bands.bandsOption->count() ? "--bands" : "--freq") +
                     ": with --load-file each load comes with its own frequency");
  }
  BandCoverageRequest request;
  request.frequenciesMhz = o.bands.frequencies(o.frequencyOption, o.frequency);
  std::string loadsText;
  if (circle) {
    const std::vector<double> swrs = swrListValue(o.swr, kMaxSwr);
    const int phases = wholeValue("--phases", o.phases, kMaxPhases);
    request.loadsPerSet = static_cast<std::size_t>(phases);
    for (const double swr : swrs) request.sets.push_back({"SWR " + output::shortestText(swr), swr});
    const double circleZ0Ohm = line ? line->spec.model.z0Ohm : base.z0Ohm;
    request.load = [z0 = circleZ0Ohm, phases](double f, const BandLoadSet& set, std::size_t i) {
      const loads::LoadPoint load =
          loads::swrCircleLoad(f, z0, *set.swr, phases, static_cast<int>(i));
      return circuit::FrequencyLoad{load.frequencyMhz, load.impedanceOhm};
    };
    loadsText = output::countText(static_cast<std::size_t>(phases), "load") + " on each SWR circle";
  } else {
    const GridLoads rx = gridValue(o);
    request.loadsPerSet = rx.count();
    request.sets.push_back({"R " + o.rRange + " by X " + o.xRange, std::nullopt});
    request.load = [rx](double f, const BandLoadSet&, std::size_t i) { return rx.at(f, i); };
    loadsText = output::countText(request.loadsPerSet, "load") + ", R " + o.rRange + " ohm by X " +
                o.xRange + " ohm,";
  }
  const unsigned threads = threadsValue(o);
  const std::optional<output::LossScale> lossScale = o.bands.lossScaleValue();
  std::vector<std::string> inputs;
  if (!o.tuner.profilePath.empty()) inputs.push_back(o.tuner.profilePath);
  o.svg.open(inputs);
  const std::size_t frequencies = request.frequenciesMhz.size();
  const std::string runText =
      loadsText + " at " + std::to_string(frequencies) +
      (o.bands.bandsOption->count() ? " frequencies (the " + o.bands.bands + " bands)"
                                    : " frequencies") +
      throughText(line);
  const std::string tuner = tunerText(choice);
  CoverageRequest& run = request.run;
  run = coverageRequest(o, base, choice, threads);
  run.leadLines = {tuner, runText + "; " + conditionsText(o, base, choice.objective),
                   std::string("Matched of those tried; of those matched, the worst ") +
                       (line ? "station loss" : "loss") +
                       " (dB) and the highest capacitor peak voltage (Vpk)"};
  run.line = line;
  run.columns = o.output.columns();
  run.keepPlot = o.svg.wanted();
  std::atomic<std::size_t> done = 0;
  run.done = &done;
  BandCoverageKept kept;
  {
    const ProgressBar bar(done, frequencies * request.sets.size() * request.loadsPerSet, "loads");
    kept = writeBandCoverage(out, request);
  }
  if (o.svg.wanted()) {
    o.svg.write(output::bandsSvg({"Coverage: " + std::to_string(kept.count.matched) + " of " +
                                      std::to_string(kept.count.total()) + " loads matched at " +
                                      std::to_string(frequencies) + " frequencies",
                                  tuner, runText, line ? line->spec.model.z0Ohm : base.z0Ohm,
                                  lossScale, std::move(kept.bands)}));
  }
  return kExitSuccess;
}

int run(CoverageOptions& o, std::ostream& out) {
  circuit::Conditions base = o.shared.resolve();
  const TunerChoice choice = o.tuner.resolve(base, o.shared);
  const std::optional<FeedLine> line = o.line.resolve(profileLine(o.tuner.profilePath));
  if (o.bands.several(o.frequency, o.swr)) return runBands(o, out, base, choice, line);
  const LoadSet set = loadSet(o, line ? line->spec.model.z0Ohm : base.z0Ohm);
  const unsigned threads = threadsValue(o);
  const std::optional<output::LossScale> lossScale = o.bands.lossScaleValue();
  std::vector<std::string> inputs = o.loadFile.inputs();
  if (!o.tuner.profilePath.empty()) inputs.push_back(o.tuner.profilePath);
  o.svg.open(inputs);

  const std::string tuner = tunerText(choice);
  CoverageRequest request = coverageRequest(o, base, choice, threads);
  request.count = set.count;
  request.load = set.at;
  request.frequencyPerLoad = o.loadFile.given();
  request.columns = o.output.columns();
  request.leadLines = {tuner, set.description + throughText(line) + "; " +
                                  conditionsText(o, base, choice.objective)};
  request.line = line;
  request.keepPlot = o.svg.wanted();
  std::atomic<std::size_t> done = 0;
  request.done = &done;
  CoverageKept kept;
  {
    const ProgressBar bar(done, set.count, "loads");
    kept = writeCoverage(out, request);
  }
  if (o.svg.wanted()) {
    // Through a line the antennas stand on a chart of the line's own impedance.
    const std::string through = line ? "; " + line->lengthText + " of " + line->type : "";
    output::CoveragePlot plot{"Coverage: " + std::to_string(kept.count.matched) + " of " +
                                  output::countText(set.count, "load") + " matched",
                              tuner + through + "; " + set.plotDescription,
                              line ? line->spec.model.z0Ohm : base.z0Ohm, set.swrCircle,
                              std::move(kept.plot)};
    plot.lossScale = lossScale;
    o.svg.write(output::coverageSvg(plot));
  }
  return kExitSuccess;
}

}  // namespace

Command setupCoverage(CLI::App& parent) {
  auto options = std::make_shared<CoverageOptions>();
  CLI::App* app = parent.add_subcommand(
      "coverage", "Can a tuner match these loads? The best setting for each, and the count");
  options->tuner.add(*app);
  options->shared.add(*app);
  options->frequencyOption =
      app->add_option("--freq", options->frequency,
                      "Frequency of the circle or grid, in MHz; a list F,F,... for several")
          ->type_name("MHZ");
  options->swrOption =
      app->add_option(
             "--swr", options->swr,
             "Loads on the circle of this SWR around Z0 (1 to 1e6); a list S,S,... for several")
          ->type_name("S");
  app->add_option("--phases", options->phases, "Number of loads on the circle")
      ->type_name("N")
      ->capture_default_str()
      ->needs(options->swrOption);
  options->rRangeOption =
      app->add_option("--r-range", options->rRange, "A grid of loads: R from MIN to MAX ohm")
          ->type_name("MIN:MAX");
  options->xRangeOption = app->add_option("--x-range", options->xRange,
                                          "and X from MIN to MAX ohm (write --x-range=MIN:MAX, as "
                                          "a negative MIN would read as an option)")
                              ->type_name("MIN:MAX");
  app->add_option("--steps", options->steps, "Grid points per axis")
      ->type_name("N")
      ->capture_default_str()
      ->needs(options->rRangeOption);
  options->loadFile.add(*app,
                        "Measured loads, in the file's order (several may share a frequency)");
  options->threadsOption =
      app->add_option("--threads", options->threads, "Threads to use (default: one per core)")
          ->type_name("N");
  options->output.add(*app, "one row per load, in their order");
  options->svg.add(*app, "the loads on a Smith chart, matched or not, with their loss,");
  options->line.add(*app);
  options->bands.add(*app);
  app->footer(
      "The loads: --swr S (with --phases N) puts N loads on the circle of SWR S around Z0, the\n"
      "first R = Z0 S; --r-range A:B --x-range=C:D (with --steps N) a grid of N x N; or\n"
      "--load-file FILE. The tuner as for tune; where its profile gives dials, or its coil is\n"
      "tapped, the table gives the readings or the tap in place of the values (--wide: both).\n"
      "Exit status 0 whatever the count. With --line, the loads are antennas at the line's far\n"
      "end (an SWR circle around the line's Z0), each tuned through the line for the least\n"
      "station loss.\n"
      "\n"
      "Several frequencies (--freq F,F,... or --bands) or SWRs (--swr S,S,...): a table of\n"
      "frequency by SWR (matched, worst loss, highest capacitor Vpk); JSON with a block per\n"
      "frequency; CSV rows with circle_swr first; an SVG with a Smith chart per frequency.\n"
      "With --line too, each through the line at its frequency: the worst loss the station's.\n"
      "\n"
      "Examples:\n"
      "  peldor coverage --freq 3.5 --swr 10 --c1-range 5:500 --c2-range 5:500 --l-range 0.1:10\n"
      "  peldor coverage --tuner mytuner.json --freq 14.2 --r-range 5:500 --x-range=-500:500\n"
      "  peldor coverage --tuner mytuner.json --load-file antenna.s1p --svg coverage.svg\n"
      "  peldor coverage --freq 3.6 --swr 6 --line window-450:20 --tuner mytuner.json\n"
      "  peldor coverage --tuner mytuner.json --bands hf --swr 2,3,5 --svg bands.svg\n"
      "  peldor coverage --tuner mytuner.json --bands hf --swr 2,5 --line window-450:20\n");
  return {app, [options](std::ostream& out) { return run(*options, out); }};
}

}  // namespace peldor::cli
