// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the charts of several frequencies: one colour scale for all of them, so that a colour
// means the same loss on every band.
#include "output/bands_svg.h"

#include <algorithm>
#include <cmath>

#include "output/coverage_svg.h"
#include "output/number_text.h"
#include "output/smith_chart.h"
#include "output/svg_document.h"

namespace peldor::output {

namespace {

constexpr double kMargin = 20;
constexpr double kTop = 80;  // below the title and subtitles
constexpr double kCellWidth = 300;
constexpr double kCellHeight = 320;
constexpr double kChartRadius = 115;
constexpr double kChartTop = 185;  // the chart's centre below its cell's top
constexpr double kLegendWidth = 190;
constexpr double kLegendHeight = 470;
constexpr std::size_t kMostColumns = 3;

std::size_t columnsFor(std::size_t charts) {
  const auto square = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(charts))));
  return std::clamp<std::size_t>(square, 1, kMostColumns);
}

void drawBand(SvgDocument& svg, const BandPlot& band, std::size_t number, SvgPoint cell,
              double z0Ohm, const PlotAxis& loss) {
  const SvgPoint centre = {cell.x + kCellWidth / 2, cell.y + kChartTop};
  svg.text({centre.x, cell.y + 30},
           compactText(band.frequencyMhz, 6) + " MHz: " + std::to_string(band.matched) + " of " +
               std::to_string(band.loads.size()) + " matched",
           "font-size=\"13\" font-weight=\"bold\" text-anchor=\"middle\"");
  const std::string id = std::to_string(number + 1);
  const SmithChart chart(centre, kChartRadius, z0Ohm);
  chart.drawGrid(svg, "smith-disc-" + id);
  for (const double swr : band.swrCircles) chart.drawSwrCircle(svg, swr, kSwrCircleAttributes);
  drawCoverageLoads(svg, band.loads, chart, loss,
                    coverageMarkerRadius(band.loads.size(), kChartRadius), "loads-" + id,
                    "smith-disc-" + id);
}

}  // namespace

std::string bandsSvg(const BandsPlot& plot) {
  const std::size_t columns = columnsFor(plot.bands.size());
  const std::size_t rows = (plot.bands.size() + columns - 1) / columns;
  const double chartsRight = kMargin + static_cast<double>(columns) * kCellWidth;
  const double width = chartsRight + kLegendWidth;
  const double height =
      std::max(kTop + static_cast<double>(rows) * kCellHeight, kTop + kLegendHeight) + kMargin;
  SvgDocument svg(width, height, plot.title);
  svg.text({kMargin, 28}, plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg.text({kMargin, 48}, plot.subtitle, "font-size=\"12\" fill=\"#333333\"");
  svg.text({kMargin, 64},
           plot.loads + "; Smith charts of Z0 " + compactText(plot.z0Ohm, 6) + " ohm",
           "font-size=\"12\" fill=\"#333333\"");

  double most = 0;
  for (const BandPlot& band : plot.bands) most = std::max(most, mostMatchedLoss(band.loads));
  const PlotAxis loss = coverageLossAxis(most, plot.lossScale);
  std::vector<double> circles;
  for (std::size_t i = 0; i < plot.bands.size(); ++i) {
    const SvgPoint cell = {kMargin + static_cast<double>(i % columns) * kCellWidth,
                           kTop + static_cast<double>(i / columns) * kCellHeight};
    drawBand(svg, plot.bands[i], i, cell, plot.z0Ohm, loss);
    for (const double swr : plot.bands[i].swrCircles) {
      if (std::find(circles.begin(), circles.end(), swr) == circles.end()) circles.push_back(swr);
    }
  }
  drawCoverageLegend(svg, {chartsRight + 20, kTop + 60}, loss, circles);
  return svg.finish();
}

}  // namespace peldor::output
