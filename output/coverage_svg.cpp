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
constexpr Rgb kStops[] = {{26, 152, 80}, {254, 224, 139}, {215, 48, 39}};

// The colour of a share of the bar, 0 to 1.
std::string colourAt(double share) {
  const double at = std::clamp(share, 0.0, 1.0) * 2;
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

double markerRadius(std::size_t loads) {
  return std::clamp(100.0 / std::sqrt(static_cast<double>(std::max<std::size_t>(loads, 1))), 1.5,
                    5.0);
}

PlotAxis lossAxis(const CoveragePlot& plot) {
  double most = 0.1;
  for (const CoveragePlotLoad& load : plot.loads) {
    if (load.matched && std::isfinite(load.lossDb)) most = std::max(most, load.lossDb);
  }
  return niceAxis(0.0, most, 6);
}

void drawLoads(SvgDocument& svg, const CoveragePlot& plot, const SmithChart& chart,
               const PlotAxis& loss) {
  const double r = markerRadius(plot.loads.size());
  svg.beginGroup("id=\"loads\" clip-path=\"url(#smith-disc)\"");
  for (const CoveragePlotLoad& load : plot.loads) {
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

void drawLegend(SvgDocument& svg, const CoveragePlot& plot, const PlotAxis& loss) {
  svg.text({kBarLeft, kBarTop - 28}, "Loss (dB)", "font-size=\"12\"");
  svg.text({kBarLeft, kBarTop - 13}, "of the best setting", kSmall);
  constexpr int kBands = 40;
  for (int i = 0; i < kBands; ++i) {
    const double share = (i + 0.5) / kBands;
    svg.rect({kBarLeft, kBarTop + kBarHeight * (1 - static_cast<double>(i + 1) / kBands)},
             kBarWidth, kBarHeight / kBands + 0.5, "fill=\"" + colourAt(share) + "\"");
  }
  svg.rect({kBarLeft, kBarTop}, kBarWidth, kBarHeight,
           "fill=\"none\" stroke=\"#404040\" stroke-width=\"0.8\"");
  for (const double tick : loss.ticks) {
    const double y = kBarTop + kBarHeight * (1 - loss.fraction(tick));
    svg.line({kBarLeft + kBarWidth, y}, {kBarLeft + kBarWidth + 4, y}, "stroke=\"#404040\"");
    svg.text({kBarLeft + kBarWidth + 7, y + 4}, loss.label(tick), kSmall);
  }
  const double y = kBarTop + kBarHeight + 40;
  svg.circle({kBarLeft + 6, y}, 5,
             "fill=\"" + colourAt(0.0) + "\" stroke=\"#202020\" stroke-width=\"0.4\"");
  svg.text({kBarLeft + 18, y + 4}, "matched", kSmall);
  std::string cross;
  append(cross, "M", svgNumber(kBarLeft + 1), ",", svgNumber(y + 20), " l10,10 m-10,0 l10,-10");
  svg.path(cross, std::string("stroke=\"") + kUnmatchedColour + "\" stroke-width=\"1.2\"");
  svg.text({kBarLeft + 18, y + 29}, "cannot match", kSmall);
  svg.circle(
      {kBarLeft + 6, y + 50}, 5,
      std::string("fill=\"none\" stroke=\"") + kOverVoltageColour + "\" stroke-width=\"1.2\"");
  svg.text({kBarLeft + 18, y + 54}, "over the voltage limit", kSmall);
  if (plot.swrCircle) {
    svg.line({kBarLeft - 4, y + 75}, {kBarLeft + 14, y + 75},
             "stroke=\"#1f4e9c\" stroke-width=\"1.2\" stroke-dasharray=\"5,3\"");
    svg.text(
        {kBarLeft + 18, y + 79},
        "SWR " +
            svgNumber(*plot.swrCircle, *plot.swrCircle == std::floor(*plot.swrCircle) ? 0 : 2) +
            " circle",
        kSmall);
  }
}

}  // namespace

std::string coverageSvg(const CoveragePlot& plot) {
  SvgDocument svg(kWidth, kHeight, plot.title);
  svg.text({20, 28}, plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg.text({20, 48}, plot.subtitle, "font-size=\"12\" fill=\"#333333\"");
  svg.text({kCentre.x, kCentre.y - kRadius - 34},
           "Loads on the Smith chart, Z0 " + compactText(plot.z0Ohm, 6) + " ohm",
           "font-size=\"12\" text-anchor=\"middle\"");
  const SmithChart chart(kCentre, kRadius, plot.z0Ohm);
  chart.drawGrid(svg, "smith-disc");
  if (plot.swrCircle) {
    chart.drawSwrCircle(svg, *plot.swrCircle,
                        "class=\"swr-circle\" stroke=\"#1f4e9c\" stroke-width=\"1.2\" "
                        "stroke-dasharray=\"5,3\" fill=\"none\"");
  }
  const PlotAxis loss = lossAxis(plot);
  drawLoads(svg, plot, chart, loss);
  drawLegend(svg, plot, loss);
  return svg.finish();
}

}  // namespace peldor::output
