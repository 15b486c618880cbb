// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/rating_options.h"

#include "cli/option_values.h"

namespace peldor::cli {

void RatingOptions::add(CLI::App& app) {
  vMaxOption = app.add_option("--v-max", vMax,
                              "Peak voltage rating of each capacitor, in V: the output gives the "
                              "most power within it")
                   ->type_name("VOLTS");
  iMaxOption = app.add_option("--i-max", iMax, kIMaxHelp)->type_name("AMPS");
}

circuit::PartRatings RatingOptions::resolve() const {
  circuit::PartRatings ratings;
  if (vMaxOption->count() > 0) ratings.vMaxPeakV = positiveValue("--v-max", vMax);
  if (iMaxOption->count() > 0) ratings.iMaxRmsA = positiveValue("--i-max", iMax);
  return ratings;
}

}  // namespace peldor::cli
