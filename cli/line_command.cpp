// SPDX-License-Identifier: GPL-3.0-or-later
// peldor line: a feed line alone. The antenna at its far end (--load), or a measurement at its
// near end (--measured) taken back to the antenna; at one frequency or across a band; the
// catalogue with --list.
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "circuit/sweep.h"
#include "cli/command.h"
#include "cli/line_catalogue.h"
#include "cli/line_options.h"
#include "cli/option_values.h"
#include "cli/output_options.h"
#include "cli/svg_option.h"
#include "cli/usage_error.h"
#include "output/aligned_table.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/line_record.h"
#include "output/line_svg.h"
#include "output/line_table.h"
#include "output/number_text.h"
#include "output/points_json.h"
#include "output/table_columns.h"
#include "output/table_writer.h"

namespace peldor::cli {

namespace {

constexpr int kMaxPoints = 10'000'000;
// The frequencies at which --list shows each line's matched loss: the ends of the amateur HF
// bands' range and 6 m. At a glance the list leaves out 6 m, which few tee tuners reach.
constexpr double kListFrequenciesMhz[] = {1.8, 3.6, 7.1, 14.2, 28.5, 50};
constexpr double kGlanceHighestMhz = 30;

struct LineCommandOptions {
  bool list = false;
  std::string frequency;
  std::string from;
  std::string to;
  std::string points = "101";
  std::string load;
  std::string measured;
  std::string power = "100";
  bool json = false;
  bool csv = false;
  bool wide = false;
  CLI::Option* frequencyOption = nullptr;
  CLI::Option* fromOption = nullptr;
  CLI::Option* toOption = nullptr;
  CLI::Option* pointsOption = nullptr;
  CLI::Option* loadOption = nullptr;
  CLI::Option* measuredOption = nullptr;
  LineOptions line;
  SvgOption svg;
};

std::vector<double> frequencies(const LineCommandOptions& o) {
  const bool band = o.fromOption->count() > 0 || o.toOption->count() > 0;
  if (band == (o.frequencyOption->count() > 0))
    throw UsageError("give --freq, or --from and --to for a band");
  if (!band) return {positiveValue("--freq", o.frequency)};
  requireGiven(o.fromOption);
  requireGiven(o.toOption);
  const double from = positiveValue("--from", o.from);
  const double to = positiveValue("--to", o.to);
  if (!(to > from)) throw UsageError(valueError("--to", o.to, "must be above --from"));
  const double points = positiveValue("--points", o.points);
  if (points != std::floor(points) || points < 2 || points > kMaxPoints) {
    throw UsageError(valueError("--points", o.points,
                                "must be a whole number from 2 to " + std::to_string(kMaxPoints)));
  }
  return circuit::evenFrequencies(from, to, static_cast<int>(points));
}

// The antenna at a frequency: as given, or taken back from the measurement at the tuner's end.
circuit::Complex antennaAt(const circuit::FeedLineSpec& line, double frequencyMhz, bool measured,
                           circuit::Complex given) {
  if (!measured) return given;
  const circuit::Propagation p =
      circuit::propagation(circuit::lineConstants(line.model, frequencyMhz), frequencyMhz);
  return circuit::loadBehindLine(p, line.lengthM, given);
}

void writeCatalogue(std::ostream& out, bool json, output::TableColumns columns) {
  if (json) {
    std::vector<output::Record> records;
    for (const CatalogueLine& line : lineCatalogue()) {
      const circuit::LineModel model = lineModel(line.z0Ohm, line.velocityFactor, line.points);
      records.push_back({{{"type"}, line.type},
                         {{"name"}, line.name},
                         {{"z0_ohm"}, line.z0Ohm},
                         {{"velocity_factor"}, line.velocityFactor},
                         {{"k1_db_per_100m_sqrt_mhz"}, model.k1},
                         {{"k2_db_per_100m_mhz"}, model.k2},
                         {{"source"}, line.source}});
    }
    output::writeJson(out, records);
    return;
  }
  const auto shown = [columns](double f) {
    return columns == output::TableColumns::All || f < kGlanceHighestMhz;
  };
  output::AlignedTable table;
  std::vector<std::string> heading = {"Type", "Z0 (ohm)", "VF"};
  for (const double f : kListFrequenciesMhz)
    if (shown(f)) heading.push_back(output::shortestText(f) + " MHz");
  table.addRow(heading);
  for (const CatalogueLine& line : lineCatalogue()) {
    const circuit::LineModel model = lineModel(line.z0Ohm, line.velocityFactor, line.points);
    std::vector<std::string> row = {line.type, output::compactText(line.z0Ohm, 6),
                                    output::compactText(line.velocityFactor, 6)};
    for (const double f : kListFrequenciesMhz)
      if (shown(f))
        row.push_back(output::fixedText(circuit::modelAttenuationDbPer100m(model, f), 2));
    table.addRow(std::move(row));
  }
  out << "Matched loss in dB per 100 m\n\n";
  table.write(out, 0, output::columnGap(columns));
  out << "\n";
  std::vector<std::string> notes;
  for (const CatalogueLine& line : lineCatalogue())
    notes.push_back(line.type + ": " + line.name + ". " + line.source + ".");
  notes.push_back("");
  notes.push_back(
      "A line of your own: --line custom:LENGTH --line-z0 OHM --line-vf VF --line-loss "
      "DB@MHZ[,DB@MHZ...]");
  for (const std::string& note : output::fittedLines(notes, columns)) out << note << "\n";
}

// At a glance: the end that changes across the band (the tuner's, or the antenna's behind a
// measurement), the SWR at both ends, the loss and the highest voltage; all columns add the
// other end, the matched loss and the watts at the antenna.
void writeBandTable(std::ostream& out, const output::LineHeading& heading,
                    const std::vector<circuit::LineFigures>& all, bool measured,
                    output::TableColumns columns) {
  const bool wide = columns == output::TableColumns::All;
  const bool antenna = wide || measured;
  const bool tunerEnd = wide || !measured;
  for (const std::string& line : output::fittedLines(
           {heading.lengthText + " of " + heading.type + ": " + heading.name}, columns))
    out << line << "\n";
  out << "\n";
  output::AlignedTable table;
  std::vector<std::string> names = {"f (MHz)"};
  if (antenna) names.push_back("Antenna (ohm)");
  if (tunerEnd) names.push_back("Tuner end (ohm)");
  names.insert(names.end(), {"SWR ant", "SWR tuner"});
  if (wide) names.push_back("Matched (dB)");
  names.push_back("Loss (dB)");
  if (wide) names.push_back("Antenna (W)");
  names.push_back("Vpk max (V)");
  table.addRow(names);
  for (const circuit::LineFigures& f : all) {
    std::vector<std::string> row = {output::fixedText(f.frequencyMhz, 4)};
    if (antenna) row.push_back(output::impedanceText(f.loadOhm, 2));
    if (tunerEnd) row.push_back(output::impedanceText(f.inputOhm, 2));
    row.push_back(output::fixedFigure(f.swrAtLoad, 2));
    row.push_back(output::fixedFigure(f.swrAtInput, 2));
    if (wide) row.push_back(output::fixedFigure(f.matchedLossDb, 3));
    row.push_back(output::fixedFigure(f.lossDb, 3));
    if (wide) row.push_back(output::significantFigure(f.loadW, 4));
    row.push_back(output::significantFigure(std::numbers::sqrt2 * f.vMax.rms, 4));
    table.addRow(std::move(row));
  }
  table.write(out, 0, output::columnGap(columns));
}

int run(LineCommandOptions& o, std::ostream& out) {
  if (o.list) {
    writeCatalogue(out, o.json, output::tableColumns(o.wide));
    return kExitSuccess;
  }
  const std::optional<FeedLine> line = o.line.resolve();
  if (!line) throw UsageError("--line is required (or --list for the catalogue)");
  if ((o.loadOption->count() > 0) == (o.measuredOption->count() > 0))
    throw UsageError("give --load (the antenna) or --measured (at the tuner's end)");
  const bool measured = o.measuredOption->count() > 0;
  const circuit::Complex given =
      measured ? loadValue("--measured", o.measured) : loadValue("--load", o.load);
  const double power = positiveValue("--power", o.power);
  const std::vector<double> all = frequencies(o);
  o.svg.open();

  std::vector<circuit::LineFigures> figures;
  std::vector<output::Record> records;
  const output::LineLabel label{line->type, line->spec.lengthM};
  for (const double f : all) {
    const circuit::Complex antenna = antennaAt(line->spec, f, measured, given);
    figures.push_back(
        circuit::lineFigures(line->spec.model, line->spec.lengthM, f, antenna, power));
    records.push_back(output::lineRecord(label, figures.back()));
    if (measured) {
      output::Record& r = records.back();
      r.insert(r.begin() + 3,
               {{{"measured", "r_ohm"}, given.real()}, {{"measured", "x_ohm"}, given.imag()}});
    }
  }

  const output::LineHeading heading{line->type, line->name, line->lengthText};
  if (o.json) {
    if (all.size() == 1) {
      output::writeJson(out, records.front());
    } else {
      output::writePointsArray(out, records);
      out << "\n}\n";
    }
  } else if (o.csv) {
    output::writeCsv(out, records);
  } else if (all.size() == 1) {
    std::vector<std::string> lead;
    if (measured)
      lead.push_back("Measured at the tuner's end: " + output::givenImpedanceText(given) + " ohm");
    output::writeLineTable(out, heading, figures.front(), lead);
  } else {
    writeBandTable(out, heading, figures, measured, output::tableColumns(o.wide));
  }
  if (o.svg.wanted()) o.svg.write(output::lineSvg(heading, figures));
  return kExitSuccess;
}

}  // namespace

Command setupLine(CLI::App& parent) {
  auto options = std::make_shared<LineCommandOptions>();
  CLI::App* app = parent.add_subcommand(
      "line", "A feed line alone: what it shows at either end, its losses, SWR and maxima");
  app->add_flag("--list", options->list, "List the catalogue of lines and their figures");
  options->frequencyOption =
      app->add_option("--freq", options->frequency, "Frequency in MHz")->type_name("MHZ");
  options->fromOption =
      app->add_option("--from", options->from, "First frequency of a band, in MHz")
          ->type_name("MHZ");
  options->toOption =
      app->add_option("--to", options->to, "Last frequency of a band, in MHz")->type_name("MHZ");
  options->pointsOption =
      app->add_option("--points", options->points, "Number of frequencies in the band")
          ->type_name("N")
          ->capture_default_str();
  options->line.add(*app);
  options->loadOption =
      app->add_option("--load", options->load, "The antenna at the far end, R+jX in ohm")
          ->type_name("Z");
  options->measuredOption =
      app->add_option("--measured", options->measured,
                      "An impedance measured at the tuner's end, R+jX in ohm: gives the antenna")
          ->type_name("Z");
  app->add_option("--power", options->power, "Power into the line, in W")
      ->type_name("W")
      ->capture_default_str();
  CLI::Option* json =
      app->add_flag("--json", options->json, "Write JSON (its fields: README.md, man peldor)");
  app->add_flag("--csv", options->csv, "Write CSV: one header line, then one row per frequency")
      ->excludes(json);
  addWideFlag(*app, options->wide);
  options->svg.add(*app, "the impedance along the line on a Smith chart and the loss,");
  app->footer(
      "Distances are from the antenna. SWRs are against the line's nominal Z0. The loss at the\n"
      "load is 10 log10(P in / P at the antenna) with the standing wave the load makes.\n"
      "\n"
      "Examples:\n"
      "  peldor line --list\n"
      "  peldor line --freq 7.1 --line window-450:20 --load 800+j1200 --power 400\n"
      "  peldor line --freq 3.6 --line RG-213:100ft --measured 35-j12\n"
      "  peldor line --from 1.8 --to 30 --line custom:30 --line-z0 400 --line-vf 0.9 \\\n"
      "      --line-loss 0.25/100ft@3.5,0.6/100ft@28 --load 1200-j800 --svg line.svg\n");
  return {app, [options](std::ostream& out) { return run(*options, out); }};
}

}  // namespace peldor::cli
