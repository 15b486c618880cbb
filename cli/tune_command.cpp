// peldor tune: the best exact match a tuner can reach for a load, or a plain "it cannot match
// this" with the nearest setting. Ranges come from the command line, else from a --tuner
// profile, else from the defaults of a typical T tuner.
#include <iostream>
#include <memory>

#include "circuit/tune.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/tuner_profile.h"
#include "cli/usage_error.h"
#include "output/number_text.h"
#include "output/record.h"

namespace peldor::cli {

namespace {

// A typical T tuner, home-built or commercial: two variable capacitors of about 20 to 400 pF
// and a roller coil of about 0.2 to 28 µH.
constexpr Range kDefaultCapacitorPf{20, 400};
constexpr Range kDefaultCoilUh{0.2, 28};

struct TuneOptions {
  CircuitOptions circuit;
  std::string c1Range;
  std::string c2Range;
  std::string lRange;
  std::string lTaps;
  std::string objective = "loss";
  std::string vMax;
  std::string profilePath;
  OutputOptions output;
  CLI::Option* c1RangeOption = nullptr;
  CLI::Option* c2RangeOption = nullptr;
  CLI::Option* lRangeOption = nullptr;
  CLI::Option* lTapsOption = nullptr;
  CLI::Option* vMaxOption = nullptr;
};

struct Request {
  circuit::Conditions conditions;
  circuit::Tuner tuner;
  circuit::Objective objective = circuit::Objective::LeastLoss;
  std::string tunerName;
};

bool given(const CLI::Option* option) {
  return option->count() > 0;
}

// Command line over profile over defaults, for each setting on its own.
Request resolve(const TuneOptions& o) {
  Request request;
  request.conditions = o.circuit.resolve();
  const TunerProfile profile =
      o.profilePath.empty() ? TunerProfile{} : readTunerProfile(o.profilePath);
  request.tunerName = profile.name;
  if (profile.coilQ && !given(o.circuit.coilQOption)) request.conditions.q.coil = *profile.coilQ;
  if (profile.capacitorQ && !given(o.circuit.capacitorQOption))
    request.conditions.q.capacitor = *profile.capacitorQ;

  circuit::Tuner& tuner = request.tuner;
  tuner.c1Pf = given(o.c1RangeOption) ? rangeValue("--c1-range", o.c1Range)
                                      : profile.c1Pf.value_or(kDefaultCapacitorPf);
  tuner.c2Pf = given(o.c2RangeOption) ? rangeValue("--c2-range", o.c2Range)
                                      : profile.c2Pf.value_or(kDefaultCapacitorPf);
  if (given(o.lTapsOption))
    tuner.lTapsUh = listValue("--l-taps", o.lTaps);
  else if (given(o.lRangeOption))
    tuner.lUh = rangeValue("--l-range", o.lRange);
  else if (profile.lTapsUh)
    tuner.lTapsUh = *profile.lTapsUh;
  else
    tuner.lUh = profile.lUh.value_or(kDefaultCoilUh);
  if (given(o.vMaxOption))
    tuner.vMaxPeakV = positiveValue("--v-max", o.vMax);
  else if (profile.vMaxPeakV)
    tuner.vMaxPeakV = *profile.vMaxPeakV;

  if (o.objective == output::objectiveName(circuit::Objective::LeastInductance))
    request.objective = circuit::Objective::LeastInductance;
  else if (o.objective != output::objectiveName(circuit::Objective::LeastLoss))
    throw UsageError(valueError("--objective", o.objective, "not one of loss, min-l"));
  return request;
}

std::string verdict(const circuit::TuneResult& result, const Request& request) {
  const std::string swr = output::fixedText(result.analysis.swr, 3);
  switch (result.outcome) {
    case circuit::TuneOutcome::Matched:
      return request.objective == circuit::Objective::LeastLoss
                 ? "Matched: the setting with the least loss"
                 : "Matched: the setting with the least inductance";
    case circuit::TuneOutcome::NoMatchInRange:
      return "No setting in the tuner's ranges matches this load: the nearest has SWR " + swr;
    case circuit::TuneOutcome::OverVoltage:
      return "Every match in the tuner's ranges exceeds the voltage limit: the lowest found";
  }
  return "";
}

}  // namespace

Command setupTune(CLI::App& parent) {
  auto options = std::make_shared<TuneOptions>();
  CLI::App* app = parent.add_subcommand(
      "tune", "The best exact match within a tuner's ranges, or the nearest when none matches");
  options->circuit.add(*app);
  options->c1RangeOption =
      app->add_option("--c1-range", options->c1Range, "C1 range in pF (default 20:400)")
          ->type_name("MIN:MAX");
  options->c2RangeOption =
      app->add_option("--c2-range", options->c2Range, "C2 range in pF (default 20:400)")
          ->type_name("MIN:MAX");
  options->lRangeOption =
      app->add_option("--l-range", options->lRange, "Coil range in µH (default 0.2:28)")
          ->type_name("MIN:MAX");
  options->lTapsOption =
      app->add_option("--l-taps", options->lTaps, "A tapped coil: its inductances in µH")
          ->type_name("A,B,C...")
          ->excludes(options->lRangeOption);
  options->vMaxOption =
      app->add_option("--v-max", options->vMax,
                      "Peak voltage limit across each capacitor at --power (default none)")
          ->type_name("VOLTS");
  app->add_option("--objective", options->objective,
                  "loss: the match that loses least; min-l: the one with the least inductance")
      ->type_name("loss|min-l")
      ->capture_default_str();
  app->add_option("--tuner", options->profilePath,
                  "Tuner profile (JSON): ranges or taps, Qs, voltage limit, name; options given "
                  "here override it")
      ->type_name("FILE");
  options->output.add(*app);
  app->footer(
      "A match is SWR 1 within 1e-6. Without ranges, a typical T tuner: C1 and C2 20 to 400 pF,\n"
      "a roller coil 0.2 to 28 µH, coil Q 100, lossless capacitors, no voltage limit.\n"
      "Exit status 3 when nothing matches: the output then gives the nearest setting by SWR\n"
      "(JSON: \"matched\": false).\n"
      "\n"
      "Examples:\n"
      "  peldor tune --freq 3.6 --load 25-j30\n"
      "  peldor tune --freq 1.85 --load 12.5+j80 --c1-range 25:250 --c2-range 25:250 \\\n"
      "      --l-taps 1,2,4,8,16,24 --objective min-l --power 400 --v-max 3000\n"
      "  peldor tune --tuner mytuner.json --freq 7.1 --load 300-j150 --json\n");
  return {app, [options](std::ostream& out) {
            const Request request = resolve(*options);
            const circuit::TuneResult result =
                circuit::tune(request.conditions, request.tuner, request.objective);
            const output::Record record = output::tuneRecord(result, request.objective);
            std::vector<std::string> lead;
            if (!request.tunerName.empty()) lead.push_back("Tuner: " + request.tunerName);
            lead.push_back(verdict(result, request));
            if (!result.matched()) std::cerr << "peldor tune: " << verdict(result, request) << "\n";
            options->output.write(out, record, result.analysis, lead);
            return result.matched() ? kExitSuccess : kExitNoMatch;
          }};
}

}  // namespace peldor::cli
