// SPDX-License-Identifier: GPL-3.0-or-later
// The family's options and its run. The family holds exact matches only, so it does not go
// with --swr-max (whose settings fill a region, not curves) nor with --batch (many loads).
#include "cli/tune_family.h"

#include <algorithm>
#include <cmath>

#include "circuit/match_family.h"
#include "circuit/power_source.h"
#include "cli/option_values.h"
#include "cli/usage_error.h"
#include "output/family_svg.h"
#include "output/match_family_writers.h"
#include "output/number_text.h"

namespace peldor::cli {

namespace {

// The family is held whole before it is written: a bound on what a run holds.
constexpr int kMaxFamilyPoints = 10'000;

int pointsValue(const std::string& text) {
  const double value = positiveValue("--points", text);
  if (value != std::floor(value) || value < 2 || value > kMaxFamilyPoints)
    throw UsageError(valueError(
        "--points", text, "must be a whole number from 2 to " + std::to_string(kMaxFamilyPoints)));
  return static_cast<int>(value);
}

// What the rows are, under the verdict.
std::string familyLine(const std::vector<circuit::FamilyMember>& members,
                       const circuit::Tuner& tuner, int points) {
  std::size_t matches = 0;
  for (const circuit::FamilyMember& member : members) matches += member.branch > 0 ? 1 : 0;
  if (matches == 0) return "No exact match in the tuner's ranges: the nearest setting alone";
  const std::string along =
      tuner.lTapsUh.empty()
          ? "L at " + std::to_string(points) +
                " values along each branch where it is in them, and where C1 or C2 reaches "
                "an end of its range"
          : "L on each of the " + output::countText(tuner.lTapsUh.size(), "tap");
  return output::countText(matches, "exact match", "exact matches") +
         " in the tuner's ranges: " + along;
}

output::FamilyPlot plotOf(const std::vector<circuit::FamilyMember>& members, const FamilyRun& run) {
  const circuit::Tuner& tuner = run.choice.tuner;
  output::FamilyPlot plot;
  plot.title = run.title;
  plot.subtitle = run.subtitle;
  plot.c1Pf = tuner.c1Pf;
  plot.c2Pf = tuner.c2Pf;
  plot.tapped = !tuner.lTapsUh.empty();
  plot.lUh = plot.tapped
                 ? circuit::Range{*std::min_element(tuner.lTapsUh.begin(), tuner.lTapsUh.end()),
                                  *std::max_element(tuner.lTapsUh.begin(), tuner.lTapsUh.end())}
                 : tuner.lUh;
  for (const circuit::FamilyMember& member : members) {
    const circuit::Analysis& a = member.analysis;
    plot.points.push_back({member.branch, member.stretch, a.network.lUh, a.network.c1Pf,
                           a.network.c2Pf, a.lossDb, !output::withinRatings(a, run.power.ratings),
                           member.optimum});
  }
  return plot;
}

}  // namespace

void FamilyOptions::add(CLI::App& app) {
  allOption = app.add_flag("--all", all,
                           "Every exact match along each branch, a row each (L at --points "
                           "values, or every tap), the optimum marked");
  pointsOption = app.add_option("--points", points,
                                "The values of L along a roller coil, evenly spaced, 2 to 10000")
                     ->type_name("N")
                     ->capture_default_str()
                     ->needs(allOption);
  svgOption = svg.add(app, "C1, C2 and the loss against L, each branch a line,");
  svgOption->needs(allOption);
}

void checkFamily(FamilyOptions& options, const TunerChoice& choice,
                 const std::vector<std::string>& inputs) {
  if (options.pointsOption->count() > 0) {
    pointsValue(options.points);
    if (!choice.tuner.lTapsUh.empty())
      throw UsageError(valueError("--points", options.points,
                                  "a tapped coil gives each of its taps, not values between"));
  }
  if (choice.tuner.swrMax > 1)
    throw UsageError(
        "--all: lists the exact matches (SWR 1), whose settings form curves; not with "
        "--swr-max or a profile's swr_max");
  options.svg.open(inputs);
}

int writeFamily(std::ostream& out, FamilyOptions& options, const OutputOptions& output,
                const FamilyRun& run, const output::Record& optimumRecord,
                const output::Record& described) {
  const int points = pointsValue(options.points);
  std::vector<circuit::FamilyMember> members =
      circuit::matchFamily(run.conditions, run.choice.tuner, points, run.unfed);
  for (circuit::FamilyMember& member : members)
    member.analysis = circuit::fedFrom(member.analysis, run.power.source);
  const output::TunerFacts facts{run.power, run.choice.dials};
  std::vector<std::string> lead = run.leadLines;
  lead.push_back(familyLine(members, run.choice.tuner, points));
  if (output.json)
    output::writeFamilyJson(out, members, facts, optimumRecord, described);
  else if (output.csv)
    output::writeFamilyCsv(out, members, facts);
  else
    output::writeFamilyTable(out, members, facts, lead, output.columns());
  if (options.svg.wanted()) options.svg.write(output::familySvg(plotOf(members, run)));
  return run.unfed.matched() ? kExitSuccess : kExitNoMatch;
}

}  // namespace peldor::cli
