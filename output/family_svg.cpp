// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the family plot: two graphs on one L axis (over the matches' L) in a page that fits a
// 1000-pixel window.
// Branch 1 is drawn solid and branch 2 dashed, in each part's colour; a stretch over a rating
// lies on a broad pale band under its line.
#include "output/family_svg.h"

#include <algorithm>
#include <cmath>

#include "output/number_text.h"
#include "output/plot_axis.h"
#include "output/svg_document.h"

namespace peldor::output {

namespace {

constexpr double kWidth = 960;
constexpr double kHeight = 640;
constexpr double kLeft = 80;
constexpr double kPlotWidth = 800;
constexpr double kCapTop = 84;
constexpr double kCapHeight = 260;
constexpr double kLossTop = kCapTop + kCapHeight + 24;
constexpr double kLossHeight = 160;

constexpr const char* kC1Colour = "#1f4e9c";
constexpr const char* kC2Colour = "#1a9641";
constexpr const char* kLossColour = "#c0392b";
constexpr const char* kOverColour = "#f4a261";
constexpr const char* kSmall = "font-size=\"11\" fill=\"#333333\"";

const char* dashesOf(int branch) {
  return branch == 2 ? "7,4" : "none";
}

double finiteMax(const FamilyPlot& plot, double FamilyPlotPoint::*field, double fallback) {
  double most = fallback;
  for (const FamilyPlotPoint& point : plot.points)
    if (point.branch > 0 && std::isfinite(point.*field)) most = std::max(most, point.*field);
  return most;
}

// The L axis over the matches, a little beyond them but within the coil: a family that fills a
// sliver of a roller's range would stand as one vertical line on an axis of the whole range.
PlotAxis coilAxis(const FamilyPlot& plot) {
  double low = plot.lUh.max;
  double high = plot.lUh.min;
  for (const FamilyPlotPoint& point : plot.points) {
    if (point.branch == 0) continue;
    low = std::min(low, point.lUh);
    high = std::max(high, point.lUh);
  }
  if (!(high > low)) return niceAxis(plot.lUh.min, plot.lUh.max, 10);
  const double margin = 0.05 * (high - low);
  return niceAxis(std::max(plot.lUh.min, low - margin), std::min(plot.lUh.max, high + margin), 10);
}

// One graph: its place on the page, the shared L axis and its own value axis.
class Graph {
 public:
  Graph(double top, double height, const PlotAxis& l, PlotAxis value)
      : top_(top), height_(height), l_(l), value_(std::move(value)) {}

  double x(double lUh) const { return kLeft + kPlotWidth * l_.fraction(lUh); }
  double y(double value) const {
    const double fraction = value_.fraction(value);
    return top_ + height_ * (1 - (std::isfinite(fraction) ? std::clamp(fraction, -1.0, 2.0) : 2.0));
  }
  double bottom() const { return top_ + height_; }

  void drawFrame(SvgDocument& svg, const std::string& title, bool lLabels) const {
    svg.beginGroup("class=\"graph-grid\" stroke=\"#e3e3e3\" stroke-width=\"0.8\"");
    for (const double tick : l_.ticks) svg.line({x(tick), top_}, {x(tick), bottom()}, "");
    for (const double tick : value_.ticks)
      svg.line({kLeft, y(tick)}, {kLeft + kPlotWidth, y(tick)}, "");
    svg.endGroup();
    svg.rect({kLeft, top_}, kPlotWidth, height_,
             "fill=\"none\" stroke=\"#404040\" stroke-width=\"1\"");
    svg.beginGroup("class=\"ticks\" font-size=\"11\" fill=\"#333333\"");
    for (const double tick : value_.ticks) {
      svg.line({kLeft - 4, y(tick)}, {kLeft, y(tick)}, "stroke=\"#404040\"");
      svg.text({kLeft - 7, y(tick) + 4}, value_.label(tick), "text-anchor=\"end\"");
    }
    for (const double tick : l_.ticks) {
      svg.line({x(tick), bottom()}, {x(tick), bottom() + 4}, "stroke=\"#404040\"");
      if (lLabels) svg.text({x(tick), bottom() + 17}, l_.label(tick), "text-anchor=\"middle\"");
    }
    svg.endGroup();
    const double middle = top_ + height_ / 2;
    svg.text({kLeft - 50, middle}, title,
             "font-size=\"12\" text-anchor=\"middle\" transform=\"rotate(-90 " +
                 svgNumber(kLeft - 50) + " " + svgNumber(middle) + ")\"");
  }

  // A capacitor's range end, a thin dashed line in its colour.
  void drawStop(SvgDocument& svg, double value, const char* colour) const {
    svg.line({kLeft, y(value)}, {kLeft + kPlotWidth, y(value)},
             std::string("class=\"range-end\" stroke=\"") + colour +
                 "\" stroke-width=\"0.8\" stroke-dasharray=\"2,3\"");
  }

  // Each stretch of each branch as a line; the points over a rating under a pale band; with a
  // tapped coil a dot at each tap.
  void drawCurves(SvgDocument& svg, const FamilyPlot& plot, double FamilyPlotPoint::*field,
                  const char* colour, const std::string& id) const {
    const auto runs = [&](auto draw) {
      std::vector<SvgPoint> line;
      const FamilyPlotPoint* previous = nullptr;
      for (const FamilyPlotPoint& point : plot.points) {
        if (point.branch == 0 || std::isnan(point.*field)) continue;
        if (previous && (previous->branch != point.branch || previous->stretch != point.stretch)) {
          draw(line, *previous);
          line.clear();
        }
        line.push_back({x(point.lUh), y(point.*field)});
        previous = &point;
      }
      if (previous) draw(line, *previous);
    };
    // Over a rating: a band along each run of points over it, a spot for a point alone.
    svg.beginGroup(std::string("class=\"over-rating\" fill=\"none\" stroke=\"") + kOverColour +
                   "\" stroke-width=\"9\" stroke-opacity=\"0.55\" stroke-linecap=\"round\" "
                   "stroke-linejoin=\"round\"");
    std::vector<SvgPoint> over;
    const FamilyPlotPoint* previous = nullptr;
    const auto flush = [&] {
      if (over.size() == 1)
        svg.circle(over.front(), 4.5, std::string("fill=\"") + kOverColour + "\" stroke=\"none\"");
      else if (!over.empty())
        svg.polyline(over, "");
      over.clear();
    };
    for (const FamilyPlotPoint& point : plot.points) {
      if (point.branch == 0 || std::isnan(point.*field)) continue;
      const bool joined = previous && previous->branch == point.branch &&
                          previous->stretch == point.stretch && previous->overRating;
      if (!joined) flush();
      if (point.overRating) over.push_back({x(point.lUh), y(point.*field)});
      previous = &point;
    }
    flush();
    svg.endGroup();
    runs([&](const std::vector<SvgPoint>& line, const FamilyPlotPoint& last) {
      svg.polyline(line, "class=\"" + id + "-branch-" + std::to_string(last.branch) +
                             "\" fill=\"none\" stroke=\"" + colour +
                             "\" stroke-width=\"1.8\" stroke-linejoin=\"round\" "
                             "stroke-dasharray=\"" +
                             dashesOf(last.branch) + "\"");
      if (!plot.tapped) return;
      for (const SvgPoint& at : line) svg.circle(at, 2.6, std::string("fill=\"") + colour + "\"");
    });
  }

  void drawOptimum(SvgDocument& svg, const FamilyPlotPoint& point,
                   double FamilyPlotPoint::*field) const {
    if (std::isnan(point.*field)) return;
    svg.circle({x(point.lUh), y(point.*field)}, 5.5,
               "class=\"optimum\" fill=\"#ffffff\" fill-opacity=\"0.6\" stroke=\"#000000\" "
               "stroke-width=\"1.8\"");
  }

  const PlotAxis& value() const { return value_; }

 private:
  double top_;
  double height_;
  const PlotAxis& l_;
  PlotAxis value_;
};

void drawLegend(SvgDocument& svg, bool overRating) {
  struct Entry {
    const char* colour;
    const char* dashes;
    const char* text;
  };
  const Entry entries[] = {{kC1Colour, "none", "C1"},      {kC2Colour, "none", "C2"},
                           {kLossColour, "none", "loss"},  {"#404040", "none", "branch 1"},
                           {"#404040", "7,4", "branch 2"}, {"#404040", "2,3", "range ends"}};
  const double row = kHeight - 22;
  double x = kLeft;
  for (const Entry& entry : entries) {
    svg.line({x, row}, {x + 22, row},
             std::string("stroke=\"") + entry.colour + "\" stroke-width=\"2\" stroke-dasharray=\"" +
                 entry.dashes + "\"");
    svg.text({x + 27, row + 4}, entry.text, kSmall);
    x += 27 + textWidthEstimate(entry.text, 11) + 18;
  }
  svg.circle({x + 6, row}, 5.5, "fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"1.8\"");
  svg.text({x + 17, row + 4}, "optimum", kSmall);
  x += 17 + textWidthEstimate("optimum", 11) + 18;
  if (!overRating) return;
  svg.line({x, row}, {x + 22, row},
           std::string("stroke=\"") + kOverColour +
               "\" stroke-width=\"9\" stroke-opacity=\"0.55\" stroke-linecap=\"round\"");
  svg.text({x + 30, row + 4}, "over a rating", kSmall);
}

}  // namespace

std::string familySvg(const FamilyPlot& plot) {
  SvgDocument svg(kWidth, kHeight, plot.title);
  svg.text({20, 28}, plot.title, "font-size=\"16\" font-weight=\"bold\"");
  svg.text({20, 48}, plot.subtitle, "font-size=\"12\" fill=\"#333333\"");

  const PlotAxis l = coilAxis(plot);
  const Graph caps(kCapTop, kCapHeight, l,
                   niceAxis(0.0, 1.05 * std::max(plot.c1Pf.max, plot.c2Pf.max)));
  const Graph loss(kLossTop, kLossHeight, l,
                   niceAxis(0.0, std::max(finiteMax(plot, &FamilyPlotPoint::lossDb, 0.0), 0.1), 5));
  caps.drawFrame(svg, "C1, C2 (pF)", false);
  loss.drawFrame(svg, "Loss (dB)", true);
  svg.text({kLeft + kPlotWidth / 2, loss.bottom() + 38}, "L (µH)",
           "font-size=\"12\" text-anchor=\"middle\"");

  svg.rectClip("caps-area", {kLeft, kCapTop}, kPlotWidth, kCapHeight);
  svg.rectClip("loss-area", {kLeft, kLossTop}, kPlotWidth, kLossHeight);
  svg.beginGroup("clip-path=\"url(#caps-area)\"");
  for (const double end : {plot.c1Pf.min, plot.c1Pf.max}) caps.drawStop(svg, end, kC1Colour);
  for (const double end : {plot.c2Pf.min, plot.c2Pf.max}) caps.drawStop(svg, end, kC2Colour);
  caps.drawCurves(svg, plot, &FamilyPlotPoint::c1Pf, kC1Colour, "c1");
  caps.drawCurves(svg, plot, &FamilyPlotPoint::c2Pf, kC2Colour, "c2");
  svg.endGroup();
  svg.beginGroup("clip-path=\"url(#loss-area)\"");
  loss.drawCurves(svg, plot, &FamilyPlotPoint::lossDb, kLossColour, "loss");
  svg.endGroup();

  const auto optimum = std::find_if(plot.points.begin(), plot.points.end(),
                                    [](const FamilyPlotPoint& p) { return p.optimum; });
  const bool anyMatch = std::any_of(plot.points.begin(), plot.points.end(),
                                    [](const FamilyPlotPoint& p) { return p.branch > 0; });
  if (optimum != plot.points.end() && optimum->branch > 0) {
    const double at = caps.x(optimum->lUh);
    svg.line({at, kCapTop}, {at, loss.bottom()},
             "class=\"optimum-line\" stroke=\"#000000\" stroke-width=\"0.8\" "
             "stroke-dasharray=\"1,3\"");
    const std::string label = "optimum: L " + compactText(optimum->lUh, 4) + " µH, C1 " +
                              compactText(optimum->c1Pf, 4) + " pF, C2 " +
                              compactText(optimum->c2Pf, 4) + " pF, " +
                              fixedFigure(optimum->lossDb, 2) + " dB";
    const double width = textWidthEstimate(label, 11);
    const double left = std::clamp(at - width / 2, kLeft, kLeft + kPlotWidth - width);
    svg.text({left, kCapTop - 8}, label, std::string("class=\"optimum-label\" ") + kSmall);
    caps.drawOptimum(svg, *optimum, &FamilyPlotPoint::c1Pf);
    caps.drawOptimum(svg, *optimum, &FamilyPlotPoint::c2Pf);
    loss.drawOptimum(svg, *optimum, &FamilyPlotPoint::lossDb);
  }
  if (!anyMatch)
    svg.text({kLeft + kPlotWidth / 2, kCapTop + kCapHeight / 2},
             "No setting in the tuner's ranges matches this load",
             "class=\"no-match\" font-size=\"14\" text-anchor=\"middle\" fill=\"#333333\"");
  drawLegend(svg, std::any_of(plot.points.begin(), plot.points.end(), [](const FamilyPlotPoint& p) {
               return p.branch > 0 && p.overRating;
             }));
  return svg.finish();
}

}  // namespace peldor::output
