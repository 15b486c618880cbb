// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of a coverage run at several frequencies: a Smith chart per frequency, in rows of up
// to three, each with its loads, its SWR circles and its count, all on one loss colour bar.
#pragma once

#include <string>

#include "output/plot_inputs.h"

namespace peldor::output {

std::string bandsSvg(const BandsPlot& plot);

}  // namespace peldor::output
