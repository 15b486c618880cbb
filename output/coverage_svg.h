// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of a coverage run: a Smith chart with each load marked matched (coloured by its loss)
// or not, the SWR circle the loads lie on, and a legend of the colours.
#pragma once

#include <string>

#include "output/plot_inputs.h"

namespace peldor::output {

std::string coverageSvg(const CoveragePlot& plot);

}  // namespace peldor::output
