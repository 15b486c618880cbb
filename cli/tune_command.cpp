// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "cli/tuner_defaults.h"
#include "cli/tuner_options.h"
#include "cli/usage_error.h"
#include "output/number_text.h"
#include "output/record.h"

namespace peldor::cli {

namespace {

struct TuneOptions {
  CircuitOptions circuit;
  TunerOptions tuner;
  OutputOptions output;
};

struct Request {
  circuit::Conditions conditions;
  TunerChoice choice;
};

Request resolve(const TuneOptions& o) {
  Request request;
  request.conditions = o.circuit.resolve();
  request.choice = o.tuner.resolve(request.conditions, o.circuit.shared);
  return request;
}

std::string verdict(const circuit::TuneResult& result, const Request& request) {
  const std::string swr = output::fixedFigure(result.analysis.swr, 3);
  switch (result.outcome) {
    case circuit::TuneOutcome::Matched:
      return request.choice.objective == circuit::Objective::LeastLoss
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
  options->tuner.add(*app);
  options->output.add(*app, "the row of figures");
  // The default tuner, broken where the footer's first line is full.
  std::string tuner = defaultTunerText();
  tuner.replace(tuner.find(" a roller coil"), 1, "\n");
  app->footer(
      "A match is SWR 1 within 1e-6. Without ranges, a typical T tuner: " + tuner + ".\n" +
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
            const TunerChoice& choice = request.choice;
            const circuit::TuneResult result =
                circuit::tune(request.conditions, choice.tuner, choice.objective);
            const output::Record record = output::tuneRecord(result, choice.objective);
            std::vector<std::string> lead;
            if (!choice.name.empty()) lead.push_back("Tuner: " + choice.name);
            lead.push_back(verdict(result, request));
            if (!result.matched()) std::cerr << "peldor tune: " << verdict(result, request) << "\n";
            options->output.write(out, record, result.analysis, lead);
            return result.matched() ? kExitSuccess : kExitNoMatch;
          }};
}

}  // namespace peldor::cli
