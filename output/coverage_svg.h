// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of a coverage run: a Smith chart with each load marked matched (coloured by its loss)
// or not, the SWR circle the loads lie on, and a legend of the colours.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/plot_axis.h"
#include "output/plot_inputs.h"
#include "output/smith_chart.h"
#include "output/svg_document.h"

namespace peldor::output {

std::string coverageSvg(const CoveragePlot& plot);

// The parts a plot of several charts shares with the plot of one.
// The loss colour bar's axis: `fixed` when given, or from 0 to `mostLossDb` (at least 0.1 dB).
PlotAxis coverageLossAxis(double mostLossDb, const std::optional<LossScale>& fixed);
// The greatest loss among the matched loads; 0 when none is.
double mostMatchedLoss(std::span<const CoveragePlotLoad> loads);
// The markers of `loads` on `chart`, in the group `groupId` clipped to the chart's disc
// `clipId`; a loss past the axis takes the colour of its end.
void drawCoverageLoads(SvgDocument& svg, std::span<const CoveragePlotLoad> loads,
                       const SmithChart& chart, const PlotAxis& loss, double markerRadius,
                       std::string_view groupId, std::string_view clipId);
// A marker's radius for a chart of `loads` loads, smaller as they grow many.
double coverageMarkerRadius(std::size_t loads, double chartRadius);
// The colour bar and the key of the markers, the bar's top left at `at`; the SWR circles' line
// when `swrCircles` holds any.
void drawCoverageLegend(SvgDocument& svg, SvgPoint at, const PlotAxis& loss,
                        std::span<const double> swrCircles);
// The dashed line of an SWR circle.
extern const char* const kSwrCircleAttributes;

}  // namespace peldor::output
