// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the sweep plot. A curve that leaves the graph is clipped at its frame.
#include "output/sweep_svg.h"

#include <algorithm>
#include <cmath>

#include "output/number_text.h"
#include "output/plot_axis.h"
#include "output/smith_chart.h"
#include "output/svg_document.h"

namespace peldor::output {

namespace {

constexpr double kWidth = 1040;
constexpr double kHeight = 560;
constexpr double kLeft = 70;
constexpr double kTop = 84;
constexpr double kPlotWidth = 470;
constexpr double kPlotHeight = 380;
constexpr SvgPoint kSmithCentre = {812, 274};
constexpr double kSmithRadius = 180;

constexpr const char* kSwrColour = "#1f4e9c";
constexpr const char* kLossColour = "#c0392b";
constexpr const char* kEdge15Colour = "#1a9641";
constexpr const char* kEdge2Colour = "#e66101";
constexpr const char* kSmall = "font-size=\"11\" fill=\"#333333\"";

double finiteMax(const SweepPlot& plot, double SweepPlotPoint::*field, double fallback) {
  double most = fallback;
  for (const SweepPlotPoint& point : plot.points) {
    if (std::isfinite(point.*field)) most = std::max(most, point.*field);
  }
  return most;
}

class Graph {
 public:
  Graph(PlotAxis frequency, PlotAxis swr, PlotAxis loss)
      : frequency_(std::move(frequency)), swr_(std::move(swr)), loss_(std::move(loss)) {}

  double x(double frequencyMhz) const {
    return kLeft + kPlotWidth * frequency_.fraction(frequencyMhz);
  }
  // A value off the axis (or infinite) is held just past the frame, where the clip cuts it.
  double y(const PlotAxis& axis, double value) const {
    const double fraction = std::isfinite(value) ? axis.fraction(value) : 2.0;
    return kTop + kPlotHeight * (1 - std::clamp(fraction, -1.0, 2.0));
  }
  double bottom() const { return kTop + kPlotHeight; }
  double right() const { return kLeft + kPlotWidth; }

  void drawFrame(SvgDocument& svg) const {
    svg.beginGroup("class=\"graph-grid\" stroke=\"#e3e3e3\" stroke-width=\"0.8\"");
    for (const double tick : frequency_.ticks) svg.line({x(tick), kTop}, {x(tick), bottom()}, "");
    for (const double tick : swr_.ticks) {
      svg.line({kLeft, y(swr_, tick)}, {right(), y(swr_, tick)}, "");
    }
    svg.endGroup();
    svg.rect({kLeft, kTop}, kPlotWidth, kPlotHeight,
             "fill=\"none\" stroke=\"#404040\" stroke-width=\"1\"");
    svg.beginGroup("class=\"ticks\" font-size=\"11\" fill=\"#333333\"");
    for (const double tick : frequency_.ticks) {
      svg.line({x(tick), bottom()}, {x(tick), bottom() + 4}, "stroke=\"#404040\"");
      svg.text({x(tick), bottom() + 17}, frequency_.label(tick), "text-anchor=\"middle\"");
    }
    for (const double tick : swr_.ticks) {
      svg.line({kLeft - 4, y(swr_, tick)}, {kLeft, y(swr_, tick)}, "stroke=\"#404040\"");
      svg.text({kLeft - 7, y(swr_, tick) + 4}, swr_.label(tick), "text-anchor=\"end\"");
    }
    for (const double tick : loss_.ticks) {
      svg.line({right(), y(loss_, tick)}, {right() + 4, y(loss_, tick)}, "stroke=\"#404040\"");
      svg.text({right() + 7, y(loss_, tick) + 4}, loss_.label(tick), "text-anchor=\"start\"");
    }
    svg.endGroup();
    svg.text({kLeft + kPlotWidth / 2, bottom() + 38}, "Frequency (MHz)",
             "font-size=\"12\" text-anchor=\"middle\"");
    svg.text({kLeft - 44, kTop + kPlotHeight / 2}, "SWR",
             std::string("font-size=\"12\" text-anchor=\"middle\" fill=\"") + kSwrColour +
                 "\" transform=\"rotate(-90 " + svgNumber(kLeft - 44) + " " +
                 svgNumber(kTop + kPlotHeight / 2) + ")\"");
    svg.text({right() + 48, kTop + kPlotHeight / 2}, "Loss (dB)",
             std::string("font-size=\"12\" text-anchor=\"middle\" fill=\"") + kLossColour +
                 "\" transform=\"rotate(90 " + svgNumber(right() + 48) + " " +
                 svgNumber(kTop + kPlotHeight / 2) + ")\"");
  }

  void drawSwrLine(SvgDocument& svg, double swr, const char* colour) const {
    svg.line({kLeft, y(swr_, swr)}, {right(), y(swr_, swr)},
             std::string("class=\"swr-line\" stroke=\"") + colour +
                 "\" stroke-width=\"1\" stroke-dasharray=\"6,4\"");
    svg.text({right() - 4, y(swr_, swr) - 4}, "SWR " + svgNumber(swr, swr == 2 ? 0 : 1),
             std::string("font-size=\"10\" text-anchor=\"end\" fill=\"") + colour + "\"");
  }

  void drawEdges(SvgDocument& svg, const std::optional<circuit::SwrEdges>& edges,
                 const char* colour, double labelRow) const {
    if (!edges) return;
    for (const auto& edge : {edges->lowMhz, edges->highMhz}) {
      if (!edge) continue;
      svg.line({x(*edge), kTop}, {x(*edge), bottom()},
               std::string("class=\"band-edge\" stroke=\"") + colour +
                   "\" stroke-width=\"1\" stroke-dasharray=\"2,3\"");
      svg.text({x(*edge), kTop + labelRow}, svgNumber(*edge, 3),
               std::string("font-size=\"10\" text-anchor=\"middle\" fill=\"") + colour + "\"");
    }
  }

  void drawCurve(SvgDocument& svg, const SweepPlot& plot, const PlotAxis& axis,
                 double SweepPlotPoint::*field, std::string_view attributes) const {
    std::vector<SvgPoint> points;
    points.reserve(plot.points.size());
    for (const SweepPlotPoint& point : plot.points) {
      points.push_back({x(point.frequencyMhz), y(axis, point.*field)});
    }
    svg.polyline(points, attributes);
  }

  const PlotAxis& swr() const { return swr_; }
  const PlotAxis& loss() const { return loss_; }

 private:
  PlotAxis frequency_;
  PlotAxis swr_;
  PlotAxis loss_;
};

void drawLegend(SvgDocument& svg) {
  struct Entry {
    const char* colour;
    const char* dashes;
    const char* text;
  };
  const Entry entries[] = {{kSwrColour, "none", "SWR (left)"},
                           {kLossColour, "none", "loss in dB (right)"},
                           {kEdge15Colour, "2,3", "SWR 1.5 band edges"},
                           {kEdge2Colour, "2,3", "SWR 2 band edges"}};
  double x = kLeft;
  for (const Entry& entry : entries) {
    svg.line({x, kHeight - 22}, {x + 22, kHeight - 22},
             std::string("stroke=\"") + entry.colour + "\" stroke-width=\"2\" stroke-dasharray=\"" +
                 entry.dashes + "\"");
    svg.text({x + 27, kHeight - 18}, entry.text, kSmall);
    x += 150;
  }
}

// A label beside a point of the trace, on the side away from the chart's centre, where the grid's
// own labels along the real axis are not.
void labelAway(SvgDocument& svg, const SmithChart& chart, SvgPoint at, const std::string& text) {
  const double dx = at.x - chart.centre().x;
  const double dy = at.y - chart.centre().y;
  const double length = std::max(std::hypot(dx, dy), 1.0);
  const SvgPoint place = {at.x + 9 * dx / length, at.y + 9 * dy / length + 4};
  svg.text(place, text, std::string(kSmall) + (dx < 0 ? " text-anchor=\"end\"" : ""));
}

void drawSmith(SvgDocument& svg, const SweepPlot& plot) {
  const SmithChart chart(kSmithCentre, kSmithRadius, plot.z0Ohm);
  svg.text({kSmithCentre.x, kTop - 12},
           "Zin on the Smith chart, Z0 " + compactText(plot.z0Ohm, 6) + " ohm",
           "font-size=\"12\" text-anchor=\"middle\"");
  chart.drawGrid(svg, "smith-disc");
  chart.drawSwrCircle(svg, 2.0,
                      std::string("stroke=\"") + kEdge2Colour +
                          "\" stroke-width=\"0.8\" stroke-dasharray=\"6,4\" fill=\"none\"");
  chart.drawSwrCircle(svg, 1.5,
                      std::string("stroke=\"") + kEdge15Colour +
                          "\" stroke-width=\"0.8\" stroke-dasharray=\"6,4\" fill=\"none\"");
  std::vector<SvgPoint> trace;
  trace.reserve(plot.points.size());
  for (const SweepPlotPoint& point : plot.points) trace.push_back(chart.at(point.zinOhm));
  svg.beginGroup("clip-path=\"url(#smith-disc)\"");
  svg.polyline(trace, std::string("id=\"zin-trace\" fill=\"none\" stroke=\"") + kSwrColour +
                          "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"");
  svg.endGroup();
  const SweepPlotPoint& first = plot.points.front();
  const SweepPlotPoint& last = plot.points.back();
  svg.circle(trace.front(), 4, std::string("class=\"sweep-start\" fill=\"") + kSwrColour + "\"");
  svg.rect({trace.back().x - 3.5, trace.back().y - 3.5}, 7, 7,
           std::string("class=\"sweep-end\" fill=\"") + kSwrColour + "\"");
  labelAway(svg, chart, trace.front(), svgNumber(first.frequencyMhz, 3) + " MHz");
  labelAway(svg, chart, trace.back(), svgNumber(last.frequencyMhz, 3) + " MHz");
}

}  // namespace

std::string sweepSvg(const SweepPlot& plot) {
  SvgDocument svg(kWidth, kHeight, plot.title);
  svg.text({20, 28}, plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg.text({20, 48}, plot.subtitle, "font-size=\"12\" fill=\"#333333\"");

  const Graph graph(niceAxis(plot.points.front().frequencyMhz, plot.points.back().frequencyMhz),
                    swrAxis(finiteMax(plot, &SweepPlotPoint::swr, 1.0)),
                    niceAxis(0.0, std::max(finiteMax(plot, &SweepPlotPoint::lossDb, 0.0), 0.1)));
  graph.drawFrame(svg);
  svg.rectClip("graph-area", {kLeft, kTop}, kPlotWidth, kPlotHeight);
  svg.beginGroup("clip-path=\"url(#graph-area)\"");
  graph.drawSwrLine(svg, 1.5, kEdge15Colour);
  graph.drawSwrLine(svg, 2.0, kEdge2Colour);
  graph.drawEdges(svg, plot.swr15, kEdge15Colour, 12);
  graph.drawEdges(svg, plot.swr2, kEdge2Colour, 24);
  graph.drawCurve(svg, plot, graph.loss(), &SweepPlotPoint::lossDb,
                  std::string("id=\"loss-curve\" fill=\"none\" stroke=\"") + kLossColour +
                      "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"");
  graph.drawCurve(svg, plot, graph.swr(), &SweepPlotPoint::swr,
                  std::string("id=\"swr-curve\" fill=\"none\" stroke=\"") + kSwrColour +
                      "\" stroke-width=\"1.8\" stroke-linejoin=\"round\"");
  svg.endGroup();
  drawLegend(svg);
  drawSmith(svg, plot);
  return svg.finish();
}

}  // namespace peldor::output
