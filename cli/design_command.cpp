// SPDX-License-Identifier: GPL-3.0-or-later
// peldor design: the two-L-section design for a load and an R0, analysed with the losses, and
// with --exact re-solved (the coil kept) so that the lossy network presents Z0 exactly.
#include <cmath>
#include <iostream>
#include <memory>

#include "circuit/analysis.h"
#include "circuit/design.h"
#include "circuit/exact_match.h"
#include "circuit/portable_math.h"
#include "circuit/power_source.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/usage_error.h"
#include "output/number_text.h"
#include "output/power_record.h"
#include "output/record.h"

namespace peldor::cli {

namespace {

// Turns a frequency, a load and an R0 into one analysed network and writes it. setupDesign
// registers the options and returns the subcommand with a closure that does the work once the
// command line has been parsed. The closure resolves the conditions, asks designTwoL for a design,
// throws refusalError's message if it was refused, and with --exact swaps in the candidate
// closestMatch picks. Whichever network results goes through one analyse call, and the output is
// written from that. DesignOptions is the state both halves share: CLI11 fills it during parsing,
// the closure reads it afterwards.
struct DesignOptions {
  CircuitOptions circuit;
  std::string r0;
  CLI::Option* r0Option = nullptr;
  bool exact = false;
  OutputOptions output;
};

// The refusal as the user's mistake: which bound the R0 (or the load) breaks.
UsageError refusalError(const circuit::DesignRefusal& refusal, const DesignOptions& options) {
  using Bound = circuit::DesignRefusal::Bound;
  const std::string limit = output::shortestText(refusal.limitOhm) + " ohm";
  switch (refusal.bound) {
    case Bound::PositiveLoadResistance:
      return UsageError(valueError("--load", options.circuit.load,
                                   "the design needs a load resistance above zero"));
    case Bound::AboveZ0:
      return UsageError(valueError("--r0", options.r0, "must be above Z0 (" + limit + ")"));
    case Bound::AboveLoadResistance:
      return UsageError(
          valueError("--r0", options.r0, "must be above the load resistance (" + limit + ")"));
    // With the load 25-j30 the limit by this formula is 25 + 900/25 = 61 ohm, so an R0 of 60
    // clears both Z0 = 50 and R = 25 and is still refused.
    case Bound::PositiveC2:
      return UsageError(valueError(
          "--r0", options.r0,
          "gives no positive C2 for this load: R0 must be above R + X²/R (" + limit + ")"));
  }
  return UsageError("--r0: no design");
}

// Of the exact matches with the designed coil, the one closest to the lossless design.
const circuit::Network* closestMatch(const circuit::Matches& matches,
                                     const circuit::Network& design) {
  const circuit::Network* closest = nullptr;
  double closestDistance = 0;
  for (const circuit::Network& match : matches) {
    const double distance = std::fabs(circuit::portableLog(match.c1Pf / design.c1Pf)) +
                            std::fabs(circuit::portableLog(match.c2Pf / design.c2Pf));
    if (!closest || distance < closestDistance) {
      closest = &match;
      closestDistance = distance;
    }
  }
  return closest;
}

}  // namespace

Command setupDesign(CLI::App& parent) {
  auto options = std::make_shared<DesignOptions>();
  CLI::App* app = parent.add_subcommand(
      "design", "The two-L-section design for a load and an R0 at the centre node, analysed");
  options->circuit.add(*app);
  options->r0Option =
      app->add_option("--r0", options->r0,
                      "Resistance at the centre node in ohm, above Z0 and the load's R (required)")
          ->type_name("OHM");
  app->add_flag("--exact", options->exact,
                "Re-solve C1 and C2, L kept, so that the lossy network presents Z0 exactly");
  options->output.add(*app, "the row of figures");
  app->footer(
      "Each half of the T is an L section raising its side's resistance (Z0 at the source,\n"
      "the load's R at the load) to R0; the two shunt reactances merge into the coil.\n"
      "Exit status 3 when --exact finds no match with the designed coil.\n"
      "\n"
      "Examples:\n"
      "  peldor design --freq 7 --load 25-j30 --r0 100\n"
      "  peldor design --freq 7 --load 25-j30 --r0 100 --coil-q 150 --cap-q 1000 --exact --json\n");
  return {app, [options](std::ostream& out) {
            const circuit::Conditions conditions = options->circuit.resolve();
            requireGiven(options->r0Option);
            const double r0 = positiveValue("--r0", options->r0);
            const auto design = circuit::designTwoL(conditions.frequencyMhz, conditions.loadOhm,
                                                    conditions.z0Ohm, r0);
            if (const auto* refusal = std::get_if<circuit::DesignRefusal>(&design))
              throw refusalError(*refusal, *options);
            circuit::Network network = std::get<circuit::Network>(design);
            int status = kExitSuccess;
            if (options->exact) {
              const circuit::Matches matches = circuit::matchesWithCoil(network.lUh, conditions);
              if (const circuit::Network* match = closestMatch(matches, network))
                network = *match;
              else
                status = kExitNoMatch;
            }
            const output::PowerFacts power{options->circuit.shared.source(), {}};
            const circuit::Analysis analysis =
                circuit::analyseFrom(network, conditions, power.source);
            output::Record record =
                output::designRecord(analysis, r0, options->exact && status == kExitSuccess);
            output::addPowerFields(record, analysis, power);
            std::vector<std::string> lead = {"Two-L design for R0 " + output::shortestText(r0) +
                                             " ohm" + (options->exact ? ", solved exactly" : "")};
            if (status == kExitNoMatch) {
              lead = {"No exact match with the designed coil: the lossless design, analysed"};
              std::cerr << "peldor design: no C1, C2 match exactly with L = "
                        << output::shortestText(network.lUh) << " µH at these losses\n";
            }
            for (std::string& text : output::powerLines(analysis, power))
              lead.push_back(std::move(text));
            options->output.write(out, record, analysis, lead);
            return status;
          }};
}

}  // namespace peldor::cli
