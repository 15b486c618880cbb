// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner options, over a profile, over the default tuner.
#include "cli/tuner_options.h"

#include <iostream>

#include "cli/option_values.h"
#include "cli/plausible_units.h"
#include "cli/rating_options.h"
#include "cli/tuner_defaults.h"
#include "cli/tuner_profile.h"
#include "cli/usage_error.h"
#include "output/record.h"

namespace peldor::cli {

namespace {

// Asks whether the option was typed, whatever its value, so a value equal to the default still
// overrides a profile.
bool given(const CLI::Option* option) {
  return option->count() > 0;
}

}  // namespace

// Only the values typed here: a profile's fields carry their units in their names.
void TunerOptions::warnOfUnits(const circuit::Tuner& tuner) const {
  if (given(c1RangeOption))
    warnIfImplausible(std::cerr, "--c1-range", tuner.c1Pf, Quantity::CapacitancePf);
  if (given(c2RangeOption))
    warnIfImplausible(std::cerr, "--c2-range", tuner.c2Pf, Quantity::CapacitancePf);
  if (given(lRangeOption))
    warnIfImplausible(std::cerr, "--l-range", tuner.lUh, Quantity::InductanceUh);
  if (given(lTapsOption))
    warnIfImplausible(std::cerr, "--l-taps", tuner.lTapsUh, Quantity::InductanceUh);
}

output::TunerDescription describe(const TunerChoice& choice,
                                  const circuit::Conditions& conditions) {
  return {choice.name, choice.tuner, conditions.q, choice.iMaxRmsA, choice.dials, choice.objective};
}

output::TunerFacts tunerFacts(const SharedConditionOptions& shared, const TunerChoice& choice) {
  return {{shared.source(), {choice.tuner.vMaxPeakV, choice.iMaxRmsA}}, choice.dials};
}

void TunerOptions::add(CLI::App& app) {
  const std::string capacitorDefault = " (default " + rangeOptionText(kDefaultCapacitorPf) + ")";
  c1RangeOption = app.add_option("--c1-range", c1Range, "C1 range in pF" + capacitorDefault)
                      ->type_name("MIN:MAX");
  c2RangeOption = app.add_option("--c2-range", c2Range, "C2 range in pF" + capacitorDefault)
                      ->type_name("MIN:MAX");
  lRangeOption =
      app.add_option("--l-range", lRange,
                     "Coil range in µH (default " + rangeOptionText(kDefaultCoilUh) + ")")
          ->type_name("MIN:MAX");
  lTapsOption = app.add_option("--l-taps", lTaps, "A tapped coil: its inductances in µH")
                    ->type_name("A,B,C...")
                    ->excludes(lRangeOption);
  vMaxOption = app.add_option("--v-max", vMax,
                              "Peak voltage limit across each capacitor, in V, at the power the "
                              "input takes: --power, or its share of --tx-power (default none)")
                   ->type_name("VOLTS");
  swrMaxOption = app.add_option("--swr-max", swrMax,
                                "A setting with SWR up to this is good enough: the best of all "
                                "such, and matched means within it (default none: SWR 1 only)")
                     ->type_name("SWR");
  iMaxOption = app.add_option("--i-max", iMax, kIMaxHelp)->type_name("AMPS");
  app.add_option("--objective", objective,
                 "loss: the match that loses least; min-l: the one with the least inductance")
      ->type_name("loss|min-l")
      ->capture_default_str();
  app.add_option("--tuner", profilePath,
                 "Tuner profile (JSON): ranges or taps, Qs, voltage limit, name; options given "
                 "here override it")
      ->type_name("FILE");
}

TunerChoice TunerOptions::resolve(circuit::Conditions& conditions,
                                  const SharedConditionOptions& shared) const {
  TunerChoice choice;
  const TunerProfile profile = profilePath.empty() ? TunerProfile{} : readTunerProfile(profilePath);
  choice.name = profile.name;
  if (profile.coilQ && !given(shared.coilQOption)) conditions.q.coil = *profile.coilQ;
  if (profile.capacitorQ && !given(shared.capacitorQOption))
    conditions.q.capacitor = *profile.capacitorQ;

  circuit::Tuner& tuner = choice.tuner;
  tuner.c1Pf = given(c1RangeOption) ? rangeValue("--c1-range", c1Range)
                                    : profile.c1Pf.value_or(kDefaultCapacitorPf);
  tuner.c2Pf = given(c2RangeOption) ? rangeValue("--c2-range", c2Range)
                                    : profile.c2Pf.value_or(kDefaultCapacitorPf);
  if (given(lTapsOption))
    tuner.lTapsUh = listValue("--l-taps", lTaps);
  else if (given(lRangeOption))
    tuner.lUh = rangeValue("--l-range", lRange);
  else if (profile.lTapsUh)
    tuner.lTapsUh = *profile.lTapsUh;
  else
    tuner.lUh = profile.lUh.value_or(kDefaultCoilUh);
  warnOfUnits(tuner);
  if (given(vMaxOption))
    tuner.vMaxPeakV = positiveValue("--v-max", vMax);
  else if (profile.vMaxPeakV)
    tuner.vMaxPeakV = *profile.vMaxPeakV;
  if (given(iMaxOption))
    choice.iMaxRmsA = positiveValue("--i-max", iMax);
  else if (profile.iMaxRmsA)
    choice.iMaxRmsA = *profile.iMaxRmsA;

  if (profile.c1Dial) choice.dials.c1 = profile.c1Dial->over(tuner.c1Pf);
  if (profile.c2Dial) choice.dials.c2 = profile.c2Dial->over(tuner.c2Pf);
  if (profile.lDial && !tuner.lTapsUh.empty())
    throw UsageError(profilePath +
                     ": field 'l_dial': a tapped coil (--l-taps) has no turns "
                     "counter: its tap number is given");
  if (profile.lDial) choice.dials.l = profile.lDial->over(tuner.lUh);
  choice.dials.lTapsUh = tuner.lTapsUh;

  if (given(swrMaxOption))
    tuner.swrMax = swrMaxValue("--swr-max", swrMax);
  else if (profile.swrMax)
    tuner.swrMax = *profile.swrMax;
  // Off a match a transmitter's input takes less than its forward power, and so less voltage.
  tuner.powerBasis = shared.source().basis;

  if (objective == output::objectiveName(circuit::Objective::LeastInductance))
    choice.objective = circuit::Objective::LeastInductance;
  else if (objective != output::objectiveName(circuit::Objective::LeastLoss))
    throw UsageError(valueError("--objective", objective, "not one of loss, min-l"));
  return choice;
}

}  // namespace peldor::cli
