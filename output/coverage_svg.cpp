// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the coverage plot. Loss runs from green (none) through yellow to red (the top of the
// colour bar); the markers shrink as the loads grow many, so that a grid stays legible.
#include "output/coverage_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/number_text.h"
#include "output/plot_axis.h"
#include "output/smith_chart.h"
#include "output/svg_document.h"

namespace peldor::output {

namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 600;
constexpr SvgPoint kCentre = {310, 338};
constexpr double kRadius = 220;
constexpr double kBarLeft = 640;
constexpr double kBarTop = 130;
constexpr double kBarHeight = 260;
constexpr double kBarWidth = 18;
constexpr const char* kUnmatchedColour = "#4d4d4d";
constexpr const char* kOverVoltageColour = "#7b3294";
constexpr const char* kSmall = "font-size=\"11\" fill=\"#333333\"";

struct Rgb {
  double r, g, b;
};
// Evenly spaced along the bar, at shares 0, 0.5 and 1; colourAt doubles the share to find its
// pair, so another stop needs a change there too.
constexpr Rgb kStops[] = {{26, 152, 80}, {254, 224, 139}, {215, 48, 39}};

// The colour of a share of the bar, 0 to 1.
std::string colourAt(double share) {
  // A share of 0.25 gives at = 0.5, halfway between the first two stops: 140, 188, 110, or
  // #8cbc6e. An infinite loss is clamped to the red end.
  const double at = std::clamp(share, 0.0, 1.0) * 2;
  // At share 1 the cap keeps low + 1 inside the stops, and t becomes 1, which gives the last
  // colour exactly.
  const int low = std::min(static_cast<int>(at), 1);
  const double t = at - low;
  const auto mix = [&](double Rgb::*channel) {
    return static_cast<int>(
        std::lround(kStops[low].*channel * (1 - t) + kStops[low + 1].*channel * t));
  };
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", mix(&Rgb::r), mix(&Rgb::g), mix(&Rgb::b));
  return hex;
}

std::string svgLabel(double value) {
  return svgNumber(value, value == std::floor(value) ? 0 : 2);
}

}  // namespace

const char* const kSwrCircleAttributes =
    "class=\"swr-circle\" stroke=\"#1f4e9c\" stroke-width=\"1.2\" stroke-dasharray=\"5,3\" "
    "fill=\"none\"";

double coverageMarkerRadius(std::size_t loads, double chartRadius) {
  const double scale = chartRadius / kRadius;
  return std::clamp(scale * 100.0 / std::sqrt(static_cast<double>(std::max<std::size_t>(loads, 1))),
                    1.5, 5.0 * scale);
}

double mostMatchedLoss(std::span<const CoveragePlotLoad> loads) {
  double most = 0;
  for (const CoveragePlotLoad& load : loads) {
    if (load.matched && std::isfinite(load.lossDb)) most = std::max(most, load.lossDb);
  }
  return most;
}

PlotAxis coverageLossAxis(double mostLossDb, const std::optional<LossScale>& fixed) {
  if (!fixed) return niceAxis(0.0, std::max(mostLossDb, 0.1), 6);
  // The ends as given, with the round ticks between them.
  PlotAxis axis = niceAxis(fixed->lowDb, fixed->highDb, 6);
  axis.low = fixed->lowDb;
  axis.high = fixed->highDb;
  std::erase_if(axis.ticks, [&](double tick) { return tick < axis.low || tick > axis.high; });
  return axis;
}

void drawCoverageLoads(SvgDocument& svg, std::span<const CoveragePlotLoad> loads,
                       const SmithChart& chart, const PlotAxis& loss, double markerRadius,
                       std::string_view groupId, std::string_view clipId) {
  const double r = markerRadius;
  svg.beginGroup("id=\"" + std::string(groupId) + "\" clip-path=\"url(#" + std::string(clipId) +
                 ")\"");
  for (const CoveragePlotLoad& load : loads) {
    const SvgPoint at = chart.at(load.loadOhm);
    if (load.matched) {
      svg.circle(at, r,
                 "class=\"matched\" fill=\"" + colourAt(loss.fraction(load.lossDb)) +
                     "\" stroke=\"#202020\" stroke-width=\"0.4\"");
    } else if (load.overVoltage) {
      svg.circle(at, r,
                 std::string("class=\"over-voltage\" fill=\"none\" stroke=\"") +
                     kOverVoltageColour + "\" stroke-width=\"1.2\"");
    } else {
      std::string cross;
      append(cross, "M", svgNumber(at.x - r), ",", svgNumber(at.y - r), " L", svgNumber(at.x + r),
             ",", svgNumber(at.y + r), " M", svgNumber(at.x - r), ",", svgNumber(at.y + r), " L",
             svgNumber(at.x + r), ",", svgNumber(at.y - r));
      svg.path(cross, std::string("class=\"unmatched\" stroke=\"") + kUnmatchedColour +
                          "\" stroke-width=\"1.2\" fill=\"none\"");
    }
  }
  svg.endGroup();
}

void drawCoverageLegend(SvgDocument& svg, SvgPoint at, const PlotAxis& loss,
                        std::span<const double> swrCircles) {
  const double left = at.x;
  const double top = at.y;
  svg.text({left, top - 28}, "Loss (dB)", "font-size=\"12\"");
  svg.text({left, top - 13}, "of the best setting", kSmall);
  constexpr int kBands = 40;
  for (int i = 0; i < kBands; ++i) {
    const double share = (i + 0.5) / kBands;
    svg.rect({left, top + kBarHeight * (1 - static_cast<double>(i + 1) / kBands)}, kBarWidth,
             kBarHeight / kBands + 0.5, "fill=\"" + colourAt(share) + "\"");
  }
  svg.rect({left, top}, kBarWidth, kBarHeight,
           "fill=\"none\" stroke=\"#404040\" stroke-width=\"0.8\"");
  for (const double tick : loss.ticks) {
    const double y = top + kBarHeight * (1 - loss.fraction(tick));
    svg.line({left + kBarWidth, y}, {left + kBarWidth + 4, y}, "stroke=\"#404040\"");
    svg.text({left + kBarWidth + 7, y + 4}, loss.label(tick), kSmall);
  }
  const double y = top + kBarHeight + 40;
  svg.circle({left + 6, y}, 5,
             "fill=\"" + colourAt(0.0) + "\" stroke=\"#202020\" stroke-width=\"0.4\"");
  svg.text({left + 18, y + 4}, "matched", kSmall);
  std::string cross;
  append(cross, "M", svgNumber(left + 1), ",", svgNumber(y + 20), " l10,10 m-10,0 l10,-10");
  svg.path(cross, std::string("stroke=\"") + kUnmatchedColour + "\" stroke-width=\"1.2\"");
  svg.text({left + 18, y + 29}, "cannot match", kSmall);
  svg.circle(
      {left + 6, y + 50}, 5,
      std::string("fill=\"none\" stroke=\"") + kOverVoltageColour + "\" stroke-width=\"1.2\"");
  svg.text({left + 18, y + 54}, "over the voltage limit", kSmall);
  if (!swrCircles.empty()) {
    svg.line({left - 4, y + 75}, {left + 14, y + 75},
             "stroke=\"#1f4e9c\" stroke-width=\"1.2\" stroke-dasharray=\"5,3\"");
    std::string label = "SWR ";
    for (std::size_t i = 0; i < swrCircles.size(); ++i) {
      label += (i == 0 ? "" : ", ") + svgLabel(swrCircles[i]);
    }
    svg.text({left + 18, y + 79}, label + (swrCircles.size() == 1 ? " circle" : " circles"),
             kSmall);
  }
}

std::string coverageSvg(const CoveragePlot& plot) {
  SvgDocument svg(kWidth, kHeight, plot.title);
  svg.text({20, 28}, plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg.text({20, 48}, plot.subtitle, "font-size=\"12\" fill=\"#333333\"");
  svg.text({kCentre.x, kCentre.y - kRadius - 34},
           "Loads on the Smith chart, Z0 " + compactText(plot.z0Ohm, 6) + " ohm",
           "font-size=\"12\" text-anchor=\"middle\"");
  const SmithChart chart(kCentre, kRadius, plot.z0Ohm);
  chart.drawGrid(svg, "smith-disc");
  if (plot.swrCircle) chart.drawSwrCircle(svg, *plot.swrCircle, kSwrCircleAttributes);
  const PlotAxis loss = coverageLossAxis(mostMatchedLoss(plot.loads), plot.lossScale);
  drawCoverageLoads(svg, plot.loads, chart, loss, coverageMarkerRadius(plot.loads.size(), kRadius),
                    "loads", "smith-disc");
  std::vector<double> circles;
  if (plot.swrCircle) circles.push_back(*plot.swrCircle);
  drawCoverageLegend(svg, {kBarLeft, kBarTop}, loss, circles);
  return svg.finish();
}

}  // namespace peldor::output
