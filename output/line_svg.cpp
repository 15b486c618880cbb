// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the line's plot.
#include "output/line_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "output/number_text.h"
#include "output/plot_axis.h"
#include "output/smith_chart.h"
#include "output/svg_document.h"
#include "output/table_writer.h"

namespace peldor::output {

namespace {

constexpr double kHeight = 560;
constexpr SvgPoint kCentre = {270, 320};
constexpr double kRadius = 210;
constexpr double kGraphLeft = 600;
constexpr double kGraphTop = 110;
constexpr double kGraphWidth = 330;
constexpr double kGraphHeight = 330;
constexpr const char* kTraceColour = "#1f4e9c";
constexpr const char* kAntennaColour = "#b2182b";
constexpr const char* kMatchedColour = "#808080";
constexpr const char* kSmall = "font-size=\"11\" fill=\"#333333\"";
// Enough points that each turn of the spiral is smooth, and no more than a viewer draws quickly.
constexpr double kPointsPerHalfWave = 90;
constexpr int kMostSpiralPoints = 6000;

std::vector<SvgPoint> spiral(const SmithChart& chart, const circuit::LineFigures& f) {
  const double halfWave = std::numbers::pi / f.propagation.gammaPerM.imag();
  const int n = std::clamp(static_cast<int>(kPointsPerHalfWave * f.lengthM / halfWave), 100,
                           kMostSpiralPoints);
  std::vector<SvgPoint> points;
  for (int i = 0; i <= n; ++i) {
    const double d = f.lengthM * i / n;
    points.push_back(chart.at(circuit::impedanceThroughLine(f.propagation, d, f.loadOhm)));
  }
  return points;
}

void marker(SvgDocument& svg, SvgPoint at, const char* colour, bool square) {
  if (square)
    svg.rect({at.x - 4, at.y - 4}, 8, 8, std::string("fill=\"") + colour + "\"");
  else
    svg.circle(at, 4.5, std::string("fill=\"") + colour + "\"");
}

void drawLegend(SvgDocument& svg, bool band) {
  const double y = kCentre.y + kRadius + 30;
  marker(svg, {40, y}, kAntennaColour, false);
  svg.text({50, y + 4}, band ? "antenna at each frequency" : "antenna", kSmall);
  marker(svg, {230, y}, kTraceColour, true);
  svg.text({240, y + 4}, band ? "tuner's end across the band" : "tuner's end", kSmall);
}

void drawLossGraph(SvgDocument& svg, const std::vector<circuit::LineFigures>& points) {
  double most = 0.1;
  for (const circuit::LineFigures& f : points)
    if (std::isfinite(f.lossDb)) most = std::max(most, f.lossDb);
  const PlotAxis x = niceAxis(points.front().frequencyMhz, points.back().frequencyMhz, 6);
  const PlotAxis y = niceAxis(0.0, most, 6);
  const auto at = [&](double mhz, double db) {
    return SvgPoint{kGraphLeft + kGraphWidth * x.fraction(mhz),
                    kGraphTop + kGraphHeight * (1 - y.fraction(db))};
  };
  svg.rect({kGraphLeft, kGraphTop}, kGraphWidth, kGraphHeight,
           "fill=\"none\" stroke=\"#404040\" stroke-width=\"1\"");
  svg.beginGroup("class=\"ticks\" font-size=\"11\" fill=\"#333333\"");
  for (const double tick : x.ticks) {
    svg.line(at(tick, y.low), {at(tick, y.low).x, at(tick, y.low).y + 4}, "stroke=\"#404040\"");
    svg.text({at(tick, y.low).x, at(tick, y.low).y + 17}, x.label(tick), "text-anchor=\"middle\"");
  }
  for (const double tick : y.ticks) {
    svg.line({kGraphLeft - 4, at(x.low, tick).y}, at(x.low, tick), "stroke=\"#404040\"");
    svg.text({kGraphLeft - 7, at(x.low, tick).y + 4}, y.label(tick), "text-anchor=\"end\"");
  }
  svg.endGroup();
  svg.text({kGraphLeft + kGraphWidth / 2, kGraphTop + kGraphHeight + 38}, "Frequency (MHz)",
           "font-size=\"12\" text-anchor=\"middle\"");
  svg.text({kGraphLeft + kGraphWidth / 2, kGraphTop - 12}, "Loss (dB)",
           "font-size=\"12\" text-anchor=\"middle\"");
  std::vector<SvgPoint> loss;
  std::vector<SvgPoint> matched;
  for (const circuit::LineFigures& f : points) {
    if (std::isfinite(f.lossDb)) loss.push_back(at(f.frequencyMhz, f.lossDb));
    matched.push_back(at(f.frequencyMhz, f.matchedLossDb));
  }
  svg.rectClip("loss-frame", {kGraphLeft, kGraphTop}, kGraphWidth, kGraphHeight);
  svg.beginGroup("clip-path=\"url(#loss-frame)\" fill=\"none\" stroke-width=\"1.5\"");
  svg.polyline(matched, std::string("class=\"matched-loss\" stroke=\"") + kMatchedColour +
                            "\" stroke-dasharray=\"5,3\"");
  svg.polyline(loss, std::string("class=\"loss\" stroke=\"") + kTraceColour + "\"");
  svg.endGroup();
  const double legendY = kGraphTop + kGraphHeight + 62;
  svg.line({kGraphLeft, legendY}, {kGraphLeft + 20, legendY},
           std::string("stroke=\"") + kTraceColour + "\" stroke-width=\"1.5\"");
  svg.text({kGraphLeft + 26, legendY + 4}, "at the load", kSmall);
  svg.line({kGraphLeft + 120, legendY}, {kGraphLeft + 140, legendY},
           std::string("stroke=\"") + kMatchedColour +
               "\" stroke-width=\"1.5\" stroke-dasharray=\"5,3\"");
  svg.text({kGraphLeft + 146, legendY + 4}, "matched", kSmall);
}

}  // namespace

std::string lineSvg(const LineHeading& heading, const std::vector<circuit::LineFigures>& points) {
  const bool band = points.size() > 1;
  const circuit::LineFigures& first = points.front();
  const std::string title =
      heading.lengthText + " of " + heading.type + " at " +
      (band ? shortestText(first.frequencyMhz) + " to " + shortestText(points.back().frequencyMhz)
            : shortestText(first.frequencyMhz)) +
      " MHz";
  SvgDocument svg(band ? 980 : 560, kHeight, title);
  svg.text({20, 28}, title, "font-size=\"16\" font-weight=\"bold\"");
  std::string subtitle = heading.name;
  if (!band)
    subtitle += "; antenna " + impedanceText(first.loadOhm, 2) + " ohm, tuner's end " +
                impedanceText(first.inputOhm, 2) + " ohm";
  svg.text({20, 48}, subtitle, "font-size=\"12\" fill=\"#333333\"");
  svg.text({kCentre.x, kCentre.y - kRadius - 34},
           "Smith chart, Z0 " + compactText(first.nominalZ0Ohm, 6) + " ohm",
           "font-size=\"12\" text-anchor=\"middle\"");
  const SmithChart chart(kCentre, kRadius, first.nominalZ0Ohm);
  chart.drawGrid(svg, "smith-disc");
  svg.beginGroup("clip-path=\"url(#smith-disc)\"");
  if (band) {
    std::vector<SvgPoint> tuner;
    std::vector<SvgPoint> antenna;
    for (const circuit::LineFigures& f : points) {
      tuner.push_back(chart.at(f.inputOhm));
      antenna.push_back(chart.at(f.loadOhm));
    }
    svg.polyline(antenna, std::string("class=\"antenna\" fill=\"none\" stroke=\"") +
                              kAntennaColour + "\" stroke-width=\"1.2\"");
    svg.polyline(tuner, std::string("class=\"tuner-end\" fill=\"none\" stroke=\"") + kTraceColour +
                            "\" stroke-width=\"1.5\"");
    marker(svg, antenna.front(), kAntennaColour, false);
    marker(svg, tuner.front(), kTraceColour, true);
  } else {
    svg.polyline(spiral(chart, first), std::string("class=\"spiral\" fill=\"none\" stroke=\"") +
                                           kTraceColour + "\" stroke-width=\"1.2\"");
    marker(svg, chart.at(first.loadOhm), kAntennaColour, false);
    marker(svg, chart.at(first.inputOhm), kTraceColour, true);
  }
  svg.endGroup();
  drawLegend(svg, band);
  if (band) drawLossGraph(svg, points);
  return svg.finish();
}

}  // namespace peldor::output
