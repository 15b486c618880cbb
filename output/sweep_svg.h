// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of a sweep: SWR and loss against frequency on two y axes, with the SWR 1.5 and 2 lines
// and their band edges, beside a Smith chart of Zin across the sweep.
#pragma once

#include <string>

#include "output/plot_inputs.h"

namespace peldor::output {

// The whole SVG document. Needs at least one point.
std::string sweepSvg(const SweepPlot& plot);

}  // namespace peldor::output
