// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the sweep plot, in a page that fits a 1000-pixel window. The SWR axis reaches every
// finite SWR; a point with no finite SWR is marked above the frame, where its curve leaves it;
// a loss with no value is left out of its curve, and a note says where.
#include "output/sweep_svg.h"

#include <algorithm>
#include <cmath>

#include "output/number_text.h"
#include "output/plot_axis.h"
#include "output/smith_chart.h"
#include "output/svg_document.h"

namespace peldor::output {

namespace {

constexpr double kWidth = 960;
constexpr double kHeight = 560;
constexpr double kLeft = 64;
constexpr double kTop = 84;
constexpr double kPlotWidth = 430;
constexpr double kPlotHeight = 380;
constexpr SvgPoint kSmithCentre = {758, 274};
constexpr double kSmithRadius = 170;
// The band that the Smith chart's frequency labels stay in: right of the loss axis's title,
// inside the page.
constexpr double kSmithLabelsLeft = kLeft + kPlotWidth + 60;
constexpr double kSmithLabelsRight = kWidth - 4;
constexpr double kSmallSize = 11;
// The band edges' labels, and the least room between two of them.
constexpr double kEdgeLabelSize = 10;
constexpr double kEdgeLabelGap = 4;

constexpr const char* kSwrColour = "#1f4e9c";
constexpr const char* kLossColour = "#c0392b";
constexpr const char* kEdge15Colour = "#1a9641";
constexpr const char* kEdge2Colour = "#e66101";
constexpr const char* kSmall = "font-size=\"11\" fill=\"#333333\"";

bool finiteSwr(const SweepPlotPoint& point) {
  return std::isfinite(point.swr);
}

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
  // A value off the axis (or with no finite place on it) is held just past the frame, where the
  // clip cuts it.
  double y(const PlotAxis& axis, double value) const {
    const double fraction = axis.fraction(value);
    return kTop +
           kPlotHeight * (1 - (std::isfinite(fraction) ? std::clamp(fraction, -1.0, 2.0) : 2.0));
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
    svg.text({kLeft - 44, kTop + kPlotHeight / 2}, swr_.logarithmic ? "SWR (log scale)" : "SWR",
             std::string("font-size=\"12\" text-anchor=\"middle\" fill=\"") + kSwrColour +
                 "\" transform=\"rotate(-90 " + svgNumber(kLeft - 44) + " " +
                 svgNumber(kTop + kPlotHeight / 2) + ")\"");
    svg.text({right() + 48, kTop + kPlotHeight / 2}, "Loss (dB)",
             std::string("font-size=\"12\" text-anchor=\"middle\" fill=\"") + kLossColour +
                 "\" transform=\"rotate(90 " + svgNumber(right() + 48) + " " +
                 svgNumber(kTop + kPlotHeight / 2) + ")\"");
  }

  // The SWR 1.5 and 2 lines, each labelled above its line at the right; a label at the top of the
  // frame, where the clip would cut it off, goes under its line, and when the lines crowd (a log
  // axis over many decades) the 1.5 label stands left of the 2 label.
  void drawSwrLines(SvgDocument& svg) const {
    const double y15 = y(swr_, 1.5);
    const double y2 = y(swr_, 2.0);
    const double above2 = swrLabelUnderTop() ? y2 + 13 : y2 - 4;
    const bool crowded = y15 - y2 < 14;
    drawSwrLine(svg, y15, {crowded ? right() - 44 : right() - 4, crowded ? above2 : y15 - 4},
                "SWR 1.5", kEdge15Colour);
    drawSwrLine(svg, y2, {right() - 4, above2}, "SWR 2", kEdge2Colour);
  }

  // The SWR 2 line so near the top of the frame that its label stands under it, in the first
  // row of the band edges' labels: they then stand a row lower.
  bool swrLabelUnderTop() const { return y(swr_, 2.0) - 14 < kTop; }

  void drawSwrLine(SvgDocument& svg, double lineY, SvgPoint label, const char* text,
                   const char* colour) const {
    svg.line({kLeft, lineY}, {right(), lineY},
             std::string("class=\"swr-line\" stroke=\"") + colour +
                 "\" stroke-width=\"1\" stroke-dasharray=\"6,4\"");
    svg.text(label, text,
             std::string("font-size=\"10\" text-anchor=\"end\" fill=\"") + colour + "\"");
  }

  // Each edge is labelled over its line at the top of the graph. The two labels of a band so
  // narrow that they would run into each other stand beside their lines instead, the low edge's
  // to the left of its line and the high edge's to the right.
  void drawEdges(SvgDocument& svg, const std::optional<circuit::SwrEdges>& edges,
                 const char* colour, double labelRow) const {
    if (!edges) return;
    const std::string low = edges->lowMhz ? svgNumber(*edges->lowMhz, 3) : "";
    const std::string high = edges->highMhz ? svgNumber(*edges->highMhz, 3) : "";
    const bool crowded =
        edges->lowMhz && edges->highMhz &&
        x(*edges->highMhz) - x(*edges->lowMhz) <
            (textWidthEstimate(low, kEdgeLabelSize) + textWidthEstimate(high, kEdgeLabelSize)) / 2 +
                kEdgeLabelGap;
    drawEdge(svg, edges->lowMhz, low, colour, labelRow, crowded ? "end" : "middle");
    drawEdge(svg, edges->highMhz, high, colour, labelRow, crowded ? "start" : "middle");
  }

  void drawEdge(SvgDocument& svg, const std::optional<double>& edge, const std::string& label,
                const char* colour, double labelRow, const char* anchor) const {
    if (!edge) return;
    svg.line({x(*edge), kTop}, {x(*edge), bottom()},
             std::string("class=\"band-edge\" stroke=\"") + colour +
                 "\" stroke-width=\"1\" stroke-dasharray=\"2,3\"");
    const double beside = anchor == std::string_view("end")     ? -kEdgeLabelGap / 2
                          : anchor == std::string_view("start") ? kEdgeLabelGap / 2
                                                                : 0;
    const double row = labelRow + (swrLabelUnderTop() ? 14 : 0);
    svg.text({x(*edge) + beside, kTop + row}, label,
             "class=\"band-edge-label\" font-size=\"" + svgNumber(kEdgeLabelSize, 0) +
                 "\" text-anchor=\"" + anchor + "\" fill=\"" + colour + "\"");
  }

  void drawCurve(SvgDocument& svg, const SweepPlot& plot, const PlotAxis& axis,
                 double SweepPlotPoint::*field, std::string_view attributes) const {
    std::vector<SvgPoint> points;
    points.reserve(plot.points.size());
    for (const SweepPlotPoint& point : plot.points) {
      // A figure with no value (the loss where no power enters) has no place, above or below.
      if (!std::isnan(point.*field))
        points.push_back({x(point.frequencyMhz), y(axis, point.*field)});
    }
    svg.polyline(points, attributes);
  }

  // Said over the frame, where the curve has points missing, lest an empty graph say nothing.
  void drawUndefinedLossNote(SvgDocument& svg, const SweepPlot& plot) const {
    const auto undefined =
        std::count_if(plot.points.begin(), plot.points.end(),
                      [](const SweepPlotPoint& point) { return std::isnan(point.lossDb); });
    if (undefined == 0) return;
    svg.text({kLeft, kTop - 18},
             "Loss undefined at " + std::to_string(undefined) + " of " +
                 std::to_string(plot.points.size()) +
                 " frequencies: no power can enter the input (Re Zin is 0)",
             std::string("class=\"loss-undefined\" font-size=\"11\" fill=\"") + kLossColour + "\"");
  }

  // A mark over the frame at each point with no finite SWR: its curve leaves the top there.
  void drawOffScale(SvgDocument& svg, const SweepPlot& plot) const {
    svg.beginGroup(std::string("class=\"swr-off-scale\" fill=\"") + kSwrColour + "\"");
    for (const SweepPlotPoint& point : plot.points) {
      if (!finiteSwr(point)) offScaleMark(svg, {x(point.frequencyMhz), kTop - 2}, "");
    }
    svg.endGroup();
  }

  // A small triangle pointing up, standing on `base`.
  static void offScaleMark(SvgDocument& svg, SvgPoint base, std::string_view attributes) {
    std::string outline;
    append(outline, "M", svgNumber(base.x - 3.5), ",", svgNumber(base.y), " L",
           svgNumber(base.x + 3.5), ",", svgNumber(base.y), " L", svgNumber(base.x), ",",
           svgNumber(base.y - 7), " Z");
    svg.path(outline, attributes);
  }

  const PlotAxis& swr() const { return swr_; }
  const PlotAxis& loss() const { return loss_; }

 private:
  PlotAxis frequency_;
  PlotAxis swr_;
  PlotAxis loss_;
};

void drawLegend(SvgDocument& svg, const Graph& graph, bool offScale) {
  struct Entry {
    const char* colour;
    const char* dashes;
    const char* text;
  };
  const Entry entries[] = {
      {kSwrColour, "none", graph.swr().logarithmic ? "SWR (left, log)" : "SWR (left)"},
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
  if (!offScale) return;
  Graph::offScaleMark(svg, {x + 11, kHeight - 18}, std::string("fill=\"") + kSwrColour + "\"");
  svg.text({x + 27, kHeight - 18}, "SWR infinite: off the scale", kSmall);
}

struct LabelBox {
  double left;
  double top;
  double width;
  double height;

  bool overlaps(const LabelBox& other) const {
    return left < other.left + other.width && other.left < left + width &&
           top < other.top + other.height && other.top < top + height;
  }
};

// Where a label beside a point of the trace goes: on the side away from the chart's centre, where
// the grid's own labels along the real axis are not, kept inside its band of the page.
LabelBox labelAway(const SmithChart& chart, SvgPoint at, const std::string& text) {
  const double dx = at.x - chart.centre().x;
  const double dy = at.y - chart.centre().y;
  const double length = std::max(std::hypot(dx, dy), 1.0);
  const double width = textWidthEstimate(text, kSmallSize);
  const double nearX = at.x + 9 * dx / length;
  const double wanted = dx < 0 ? nearX - width : nearX;
  const double left = std::clamp(wanted, kSmithLabelsLeft, kSmithLabelsRight - width);
  const double height = kSmallSize + 2;
  // Pushed back over its own point by the edge of the band, it moves under or over the point.
  if (left != wanted) return {left, dy < 0 ? at.y - 7 - height : at.y + 7, width, height};
  return {left, at.y + 9 * dy / length - kSmallSize / 2, width, height};
}

// A label on a white backing, so that the grid's lines and labels under it do not garble it.
void drawLabel(SvgDocument& svg, const LabelBox& box, const std::string& text) {
  svg.rect({box.left - 2, box.top - 1}, box.width + 4, box.height,
           "class=\"label-backing\" fill=\"#ffffff\" fill-opacity=\"0.85\"");
  svg.text({box.left, box.top + kSmallSize - 2}, text, kSmall);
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
  const std::string firstText = svgNumber(first.frequencyMhz, 3) + " MHz";
  const std::string lastText = svgNumber(last.frequencyMhz, 3) + " MHz";
  const LabelBox firstBox = labelAway(chart, trace.front(), firstText);
  LabelBox lastBox = labelAway(chart, trace.back(), lastText);
  // A sweep that barely moves Zin puts both labels in one place: the last steps aside.
  if (lastBox.overlaps(firstBox)) {
    lastBox.top = trace.back().y >= trace.front().y ? firstBox.top + firstBox.height
                                                    : firstBox.top - lastBox.height;
  }
  drawLabel(svg, firstBox, firstText);
  drawLabel(svg, lastBox, lastText);
}

}  // namespace

std::string sweepSvg(const SweepPlot& plot) {
  SvgDocument svg(kWidth, kHeight, plot.title);
  svg.text({20, 28}, plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg.text({20, 48}, plot.subtitle, "font-size=\"12\" fill=\"#333333\"");

  const Graph graph(niceAxis(plot.points.front().frequencyMhz, plot.points.back().frequencyMhz),
                    swrAxisToFit(finiteMax(plot, &SweepPlotPoint::swr, 1.0)),
                    niceAxis(0.0, std::max(finiteMax(plot, &SweepPlotPoint::lossDb, 0.0), 0.1)));
  graph.drawFrame(svg);
  svg.rectClip("graph-area", {kLeft, kTop}, kPlotWidth, kPlotHeight);
  svg.beginGroup("clip-path=\"url(#graph-area)\"");
  graph.drawSwrLines(svg);
  graph.drawEdges(svg, plot.swr15, kEdge15Colour, 12);
  graph.drawEdges(svg, plot.swr2, kEdge2Colour, 24);
  graph.drawCurve(svg, plot, graph.loss(), &SweepPlotPoint::lossDb,
                  std::string("id=\"loss-curve\" fill=\"none\" stroke=\"") + kLossColour +
                      "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"");
  graph.drawCurve(svg, plot, graph.swr(), &SweepPlotPoint::swr,
                  std::string("id=\"swr-curve\" fill=\"none\" stroke=\"") + kSwrColour +
                      "\" stroke-width=\"1.8\" stroke-linejoin=\"round\"");
  svg.endGroup();
  const bool offScale = !std::all_of(plot.points.begin(), plot.points.end(), finiteSwr);
  if (offScale) graph.drawOffScale(svg, plot);
  graph.drawUndefinedLossNote(svg, plot);
  drawLegend(svg, graph, offScale);
  drawSmith(svg, plot);
  return svg.finish();
}

}  // namespace peldor::output
