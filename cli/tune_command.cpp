// SPDX-License-Identifier: GPL-3.0-or-later
// peldor tune: the best exact match a tuner can reach for a load, or a plain "it cannot match
// this" with the nearest setting. Ranges come from the command line, else from a --tuner
// profile, else from the defaults of a typical T tuner.
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "circuit/power_source.h"
#include "circuit/tune.h"
#include "cli/batch_conditions.h"
#include "cli/batch_file.h"
#include "cli/batch_output.h"
#include "cli/circuit_options.h"
#include "cli/command.h"
#include "cli/line_options.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/station_results.h"
#include "cli/tune_family.h"
#include "cli/tuner_defaults.h"
#include "cli/tuner_options.h"
#include "cli/tuner_profile.h"
#include "cli/usage_error.h"
#include "output/number_text.h"
#include "output/power_record.h"
#include "output/record.h"
#include "output/table_writer.h"
#include "output/tune_reason.h"
#include "output/tuner_record.h"

namespace peldor::cli {

namespace {

struct TuneOptions {
  CircuitOptions circuit;
  TunerOptions tuner;
  OutputOptions output;
  LineOptions line;
  FamilyOptions family;
  std::string batch;
  CLI::Option* batchOption = nullptr;
};

struct Request {
  circuit::Conditions conditions;
  TunerChoice choice;
  std::optional<FeedLine> line;
  circuit::Complex antennaOhm;  // the load as given: through a line, the antenna
};

// With a line, the conditions' load becomes what the tuner sees through it.
Request resolve(const TuneOptions& o) {
  Request request;
  request.conditions = o.circuit.resolve();
  request.choice = o.tuner.resolve(request.conditions, o.circuit.shared);
  request.line = o.line.resolve(profileLine(o.tuner.profilePath));
  request.antennaOhm = request.conditions.loadOhm;
  if (request.line)
    request.conditions.loadOhm = circuit::loadAtTuner(
        request.line->spec, request.conditions.frequencyMhz, request.conditions.loadOhm);
  return request;
}

std::string verdict(const circuit::TuneResult& result, const Request& request) {
  const std::string swr = output::fixedFigure(result.analysis.swr, 3);
  switch (result.outcome) {
    case circuit::TuneOutcome::Matched: {
      const double swrMax = request.choice.tuner.swrMax;
      return (swrMax > 1 ? "Matched within SWR " + output::shortestText(swrMax) : "Matched") +
             (request.choice.objective == circuit::Objective::LeastLoss
                  ? ": the setting with the least loss"
                  : ": the setting with the least inductance");
    }
    case circuit::TuneOutcome::NoMatchInRange:
      return "No setting in the tuner's ranges matches this load: the nearest has SWR " + swr;
    case circuit::TuneOutcome::OverVoltage:
      return "Every match in the tuner's ranges exceeds the voltage limit: the one with the "
             "least capacitor voltage";
    case circuit::TuneOutcome::NoPowerToLoad:
      return "No match: the load takes no power at any setting that presents Z0";
  }
  return "";
}

// The plot's lines: what was matched, and the tuner and conditions.
std::string familyTitle(const Request& request) {
  const circuit::Conditions& c = request.conditions;
  return "Every match for " + output::givenImpedanceText(request.antennaOhm) + " ohm" +
         (request.line ? " through " + request.line->lengthText + " of " + request.line->type
                       : "") +
         " at " + output::shortestText(c.frequencyMhz) + " MHz";
}

std::string familySubtitle(const TuneOptions& o, const Request& request) {
  const circuit::Tuner& t = request.choice.tuner;
  std::string coil;
  if (t.lTapsUh.empty()) {
    coil = "L " + rangeText(t.lUh) + " µH";
  } else {
    coil = "L taps";
    for (std::size_t i = 0; i < t.lTapsUh.size(); ++i)
      coil += (i ? ", " : " ") + output::shortestText(t.lTapsUh[i]);
    coil += " µH";
  }
  return (request.choice.name.empty() ? "" : request.choice.name + ": ") + "C1 " +
         rangeText(t.c1Pf) + " pF, C2 " + rangeText(t.c2Pf) + " pF, " + coil + "; " +
         partQsText(request.conditions.q) + "; " + powerSourceText(o.circuit.shared.source());
}

// The coil's range in a row that takes the command line's taps: no value a file can give.
constexpr double kTaps = std::numeric_limits<double>::quiet_NaN();

// The batch's columns, in the order the rows hold them: the load and its conditions, then the
// tuner's ranges and limit. A column the file lacks takes the command line's value (for the
// tuner, as a single tune would resolve it: options, profile, defaults).
std::vector<BatchColumn> batchColumns(const TuneOptions& o, const circuit::Conditions& shared,
                                      const circuit::Tuner& tuner) {
  std::vector<BatchColumn> columns = conditionColumns(o.circuit, shared);
  // A tapped coil has no range: rows without one of their own take its taps (kTaps).
  const bool taps = !tuner.lTapsUh.empty();
  columns.insert(columns.end(),
                 {{"c1_min_pf", BatchValue::Positive, tuner.c1Pf.min, "--c1-range"},
                  {"c1_max_pf", BatchValue::Positive, tuner.c1Pf.max, "--c1-range"},
                  {"c2_min_pf", BatchValue::Positive, tuner.c2Pf.min, "--c2-range"},
                  {"c2_max_pf", BatchValue::Positive, tuner.c2Pf.max, "--c2-range"},
                  {"l_min_uh", BatchValue::Positive, taps ? kTaps : tuner.lUh.min, "--l-range"},
                  {"l_max_uh", BatchValue::Positive, taps ? kTaps : tuner.lUh.max, "--l-range"},
                  {"v_max_v", BatchValue::Quality, tuner.vMaxPeakV, "--v-max"},
                  {"swr_max", BatchValue::Swr, tuner.swrMax, "--swr-max"}});
  return columns;
}

// The dials of the command line's tuner, for a row's tuner: a part whose range the row gives
// itself is another part, and its reading is null (a dial with no calibration); every row has
// the same fields.
circuit::TunerDials rowDials(const TunerChoice& choice, const circuit::Tuner& row) {
  const circuit::Tuner& own = choice.tuner;
  const auto same = [](const circuit::Range& a, const circuit::Range& b) {
    return a.min == b.min && a.max == b.max;
  };
  circuit::TunerDials dials = choice.dials;
  if (dials.c1 && !same(row.c1Pf, own.c1Pf)) dials.c1 = circuit::Dial{};
  if (dials.c2 && !same(row.c2Pf, own.c2Pf)) dials.c2 = circuit::Dial{};
  if (dials.l && !same(row.lUh, own.lUh)) dials.l = circuit::Dial{};
  dials.lTapsUh = row.lTapsUh;
  return dials;
}

int runBatch(const TuneOptions& o, std::ostream& out) {
  circuit::Conditions shared = o.circuit.shared.resolve();
  const TunerChoice choice = o.tuner.resolve(shared, o.circuit.shared);
  const BatchTable table = readBatch(o.batch, batchColumns(o, shared, choice.tuner));
  checkRowPowers(table, o.batch);
  constexpr std::size_t n = kFirstCommandColumn;
  for (std::size_t i = 0; i < table.rows(); ++i) {
    const std::span<const double> v = table.row(i);
    for (const auto& [at, name] : {std::pair{n, "c1"}, {n + 2, "c2"}, {n + 4, "l"}}) {
      if (v[at] > v[at + 1])
        failBatchLine(o.batch, table.lines[i], std::string(name) + " min exceeds " + name + " max");
    }
    if (std::isnan(v[n + 4]) != std::isnan(v[n + 5]))
      failBatchLine(o.batch, table.lines[i],
                    "with --l-taps a row gives both l_min_uh and l_max_uh, or neither");
  }
  const bool json = o.output.json;
  const circuit::Objective objective = choice.objective;
  const circuit::PowerSource commandLine = o.circuit.shared.source();
  writeBatch(out, table, [&](std::string& text, std::span<const double> v, std::size_t i) {
    const circuit::PowerSource source = powerSourceOf(v, commandLine);
    circuit::Tuner tuner{
        {v[n], v[n + 1]}, {v[n + 2], v[n + 3]}, {v[n + 4], v[n + 5]}, {}, v[n + 6]};
    if (std::isnan(v[n + 4]) || std::isnan(v[n + 5]))
      tuner = {tuner.c1Pf, tuner.c2Pf, {}, choice.tuner.lTapsUh, v[n + 6]};
    tuner.swrMax = v[n + 7];
    tuner.powerBasis = source.basis;
    // As a single tune: the search at the source's watts, the setting then fed what it takes.
    circuit::TuneResult result = circuit::tune(conditionsOf(v, source), tuner, objective);
    result.analysis = circuit::fedFrom(result.analysis, source);
    const output::Record record = output::tunedRecord(
        result, objective, {{source, {tuner.vMaxPeakV, choice.iMaxRmsA}}, rowDials(choice, tuner)});
    appendBatchRecord(text, record, i, json);
  });
  return kExitSuccess;
}

}  // namespace

Command setupTune(CLI::App& parent) {
  auto options = std::make_shared<TuneOptions>();
  CLI::App* app = parent.add_subcommand(
      "tune", "The best exact match within a tuner's ranges, or the nearest when none matches");
  options->circuit.add(*app);
  options->tuner.add(*app);
  options->output.add(*app, "the row of figures");
  options->line.add(*app);
  options->batchOption =
      app->add_option("--batch", options->batch,
                      "Many loads and tuners, one a line of a CSV file (- for standard input); "
                      "writes a CSV row (or with --json a JSON line) for each")
          ->type_name("FILE");
  options->family.add(*app);
  // A feed line belongs to one antenna; the rows of a batch are many.
  options->batchOption->excludes(options->line.lineOption);
  options->batchOption->excludes(options->family.allOption);
  // The default tuner, broken where the footer's first line is full.
  std::string tuner = defaultTunerText();
  tuner.replace(tuner.find(" a roller coil"), 1, "\n");
  app->footer(
      "A match is SWR 1 within 1e-6; with --swr-max S, SWR up to S: the best of them all.\n"
      "Without ranges, a typical T tuner: " +
      tuner + ".\n" +
      "Exit status 3 when nothing matches: the output then gives the nearest setting by SWR,\n"
      "or the match with the least capacitor voltage when every one is over --v-max, and\n"
      "says why (JSON: \"matched\": false, \"reason\": \"out_of_range\", \"over_voltage\" or\n"
      "\"no_power_to_load\"). A load with no resistance takes no power: no match.\n"
      "With --line, the load is the antenna at the line's far end: the tuner matches the\n"
      "line's input, and the least loss is the station's.\n"
      "With --batch, the file's header names its columns: frequency_mhz, load_r_ohm, load_x_ohm,\n"
      "coil_q, cap_q, power_w, tx_power_w, z0_ohm, c1_min_pf, c1_max_pf, c2_min_pf, c2_max_pf,\n"
      "l_min_uh, l_max_uh, v_max_v, swr_max. A column it lacks takes the tuner and conditions\n"
      "of the command line (or the profile, or the defaults). A row gives power_w (as --power)\n"
      "or tx_power_w (as --tx-power), not both; a row with neither, or with both cells blank,\n"
      "takes the command line's. Each row says whether it matched; the status is 0. A row's\n"
      "dial readings are the profile's; a part whose range the row gives has none.\n"
      "With --tx-power the setting found takes the transmitter's power less what it reflects.\n"
      "With --v-max or --i-max the output gives the most power within them (JSON max_power_w,\n"
      "max_power_limited_by); the search keeps to --v-max, and reports --i-max only.\n"
      "With --all, every exact match: L at --points values along each branch where it is in\n"
      "the ranges (or every tap) and C1 or C2 at a range end, the optimum marked; a match\n"
      "outside the capacitors' ranges is left out. Not with --swr-max or --batch.\n" +
      kProfileFieldsHelp +
      "\n"
      "Examples:\n"
      "  peldor tune --freq 3.6 --load 25-j30\n"
      "  peldor tune --freq 1.85 --load 12.5+j80 --c1-range 25:250 --c2-range 25:250 \\\n"
      "      --l-taps 1,2,4,8,16,24 --objective min-l --power 400 --v-max 3000\n"
      "  peldor tune --tuner mytuner.json --freq 7.1 --load 300-j150 --json\n"
      "  peldor tune --freq 1.85 --load 8-j40 --l-taps 2,4,8,16 --swr-max 1.5\n"
      "  peldor tune --tuner mytuner.json --freq 3.6 --load 25-j30 --tx-power 400 --i-max 8\n"
      "  peldor tune --freq 7.1 --load 800+j1200 --line window-450:20 --power 400\n"
      "  peldor tune --freq 3.6 --load 200+j300 --all --points 10 --v-max 1000 --svg family.svg\n");
  return {app, [options](std::ostream& out) {
            if (options->batchOption->count() > 0) return runBatch(*options, out);
            const Request request = resolve(*options);
            const TunerChoice& choice = request.choice;
            if (options->family.wanted())
              checkFamily(options->family, choice,
                          options->tuner.profilePath.empty()
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{options->tuner.profilePath});
            const output::PowerFacts power{options->circuit.shared.source(),
                                           {choice.tuner.vMaxPeakV, choice.iMaxRmsA}};
            // A match reflects nothing, so the search's voltage limit holds at the transmitter's
            // power; the setting found is then fed what it takes of it.
            const circuit::TuneResult unfed =
                circuit::tune(request.conditions, choice.tuner, choice.objective);
            circuit::TuneResult result = unfed;
            result.analysis = circuit::fedFrom(result.analysis, power.source);
            output::Record record =
                output::tunedRecord(result, choice.objective, {power, choice.dials});
            const output::Record described =
                output::tunerDescriptionRecord(describe(choice, request.conditions));
            if (options->output.json && !options->family.wanted())
              record.insert(record.end(), described.begin(), described.end());
            std::vector<std::string> lead;
            if (!choice.name.empty()) lead.push_back("Tuner: " + choice.name);
            lead.push_back(verdict(result, request));
            for (std::string& text : output::dialLines(result.analysis.network, choice.dials))
              lead.push_back(std::move(text));
            for (std::string& text : output::powerLines(result.analysis, power))
              lead.push_back(std::move(text));
            if (!result.matched()) {
              lead.push_back("Why: " + output::reasonSentence(result));
              std::cerr << "peldor tune: " << verdict(result, request) << "; "
                        << output::reasonSentence(result) << "\n";
            }
            if (request.line) {
              const StationResult station =
                  circuit::stationResult(request.line->spec, request.antennaOhm, result.analysis);
              addStationFields(record, *request.line, station);
              for (std::string& line : stationLeadLines(*request.line, station))
                lead.push_back(std::move(line));
            }
            if (options->family.wanted())
              return writeFamily(out, options->family, options->output,
                                 {request.conditions, choice, unfed, power, lead,
                                  familyTitle(request), familySubtitle(*options, request)},
                                 record, described);
            options->output.write(out, record, result.analysis, lead);
            return result.matched() ? kExitSuccess : kExitNoMatch;
          }};
}

}  // namespace peldor::cli
