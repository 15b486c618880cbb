// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep plot: a well-formed SVG 1.1 document with one curve point per sweep point, the band
// edges where they are, readable ticks, an SWR curve inside the graph however far off the match,
// marks for the points with no finite SWR, a page that fits a 1000-pixel window, and the Smith
// grid on the unit circle.
#include "output/sweep_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "output/smith_chart.h"
#include "tests/output/xml_check.h"

namespace peldor::output {
namespace {

using testing_xml::polylinePoints;
using testing_xml::saveDocument;
using testing_xml::xmlProblems;
using testing_xml::xpathNumber;
using testing_xml::xpathString;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A sweep from 3.5 to 3.8 MHz of `zinAt(f)` seen through 50 ohm, with its band edges.
template <typename Zin>
SweepPlot sweepOf(int points, Zin zinAt) {
  SweepPlot plot{"Sweep of <my> \"tuner\" & antenna",
                 "C1 100 pF, L 5 uH, C2 120 pF",
                 50.0,
                 {},
                 std::nullopt,
                 std::nullopt};
  std::vector<double> frequencies, swrs;
  for (int i = 0; i < points; ++i) {
    const double f = 3.5 + 0.3 * i / (points - 1);
    const std::complex<double> zin = zinAt(f);
    const double g = std::abs((zin - 50.0) / (zin + 50.0));
    plot.points.push_back({f, zin, (1 + g) / (1 - g), 0.2 + 10 * (f - 3.65) * (f - 3.65)});
    frequencies.push_back(f);
    swrs.push_back((1 + g) / (1 - g));
  }
  plot.swr15 = circuit::swrEdges(frequencies, swrs, 1.5);
  plot.swr2 = circuit::swrEdges(frequencies, swrs, 2.0);
  return plot;
}

// A resonance at 3.65 MHz: the SWR dips to 1.1 and rises to either side.
SweepPlot resonance(int points) {
  return sweepOf(
      points, [](double f) { return std::complex<double>(55.0, 2000.0 * (f / 3.65 - 3.65 / f)); });
}

// A network far from matching its load: the SWR falls from about 100 to about 60, never near 10.
SweepPlot farOff(int points) {
  return sweepOf(points,
                 [](double f) { return std::complex<double>(2.75, -106 + 30 * (f - 3.5)); });
}

std::vector<SvgPoint> polylineOf(const std::string& path, const std::string& id) {
  std::istringstream pairs(xpathString(path, "string(//*[@id='" + id + "']/@points)"));
  std::vector<SvgPoint> points;
  for (std::string pair; pairs >> pair;) {
    SvgPoint point{};
    if (std::sscanf(pair.c_str(), "%lf,%lf", &point.x, &point.y) == 2) points.push_back(point);
  }
  return points;
}

double textCount(const std::string& path, const std::string& text) {
  return xpathNumber(path, "count(//*[local-name()='text'][.='" + text + "'])");
}

// The values of every attribute of a document, in order.
std::vector<std::string> attributeValues(const std::string& svg) {
  std::vector<std::string> values;
  for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at)) {
    const std::size_t end = svg.find('"', at + 2);
    values.push_back(svg.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return values;
}

// A text element as the plot writes it: <text x="X" y="Y" ATTRIBUTES>CONTENT</text>, with each
// entity of the content taken as one character.
struct TextElement {
  double x = 0;
  double y = 0;
  std::string attributes;
  std::string content;
};

std::vector<TextElement> textElements(const std::string& svg) {
  std::vector<TextElement> texts;
  const std::string open = "<text x=\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at)) {
    TextElement text;
    text.x = std::stod(svg.substr(at + open.size()));
    const std::size_t y = svg.find("\" y=\"", at);
    text.y = std::stod(svg.substr(y + 5));
    const std::size_t attributes = svg.find('"', y + 5) + 2;
    const std::size_t tagEnd = svg.find('>', attributes);
    const std::size_t close = svg.find("</text>", tagEnd);
    text.attributes = svg.substr(attributes, tagEnd - attributes);
    for (std::size_t c = tagEnd + 1; c < close; ++c) {
      text.content += svg[c];
      if (svg[c] == '&') c = std::min(svg.find(';', c), close);
    }
    texts.push_back(text);
    at = close;
  }
  return texts;
}

TEST(SweepSvg, ParsesAndHoldsEveryPoint) {
  const SweepPlot plot = resonance(61);
  const std::string path = saveDocument(sweepSvg(plot), "sweep.svg");
  ASSERT_EQ(xmlProblems(path), "");
  EXPECT_EQ(polylinePoints(path, "swr-curve"), 61);
  EXPECT_EQ(polylinePoints(path, "loss-curve"), 61);
  EXPECT_EQ(polylinePoints(path, "zin-trace"), 61);
  ASSERT_TRUE(plot.swr2 && plot.swr2->lowMhz && plot.swr2->highMhz);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='band-edge'])"), 4);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='swr-line'])"), 2);
  EXPECT_EQ(xpathNumber(path, "count(//*[local-name()='title'][contains(., '<my>')])"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='swr-off-scale'])"), 0);
}

// A network whose Zin hardly moves from 30 ohm: an SWR of 1.67 across the band.
SweepPlot still(int points) {
  return sweepOf(points, [](double f) { return std::complex<double>(30, f / 100); });
}

TEST(SweepSvg, TheSwrAxisTurnsLogarithmicOnlyPastTen) {
  const std::pair<const char*, SweepPlot> plots[] = {
      {"still", still(11)}, {"resonance", resonance(11)}, {"far-off", farOff(11)}};
  std::string scales;
  for (const auto& [name, plot] : plots) {
    const std::string path = saveDocument(sweepSvg(plot), std::string("scale-") + name + ".svg");
    scales += textCount(path, "SWR") == 1 ? "linear " : "";
    scales += textCount(path, "SWR (log scale)") == 1 ? "log " : "";
  }
  EXPECT_EQ(scales, "linear log log ");  // the resonance reaches 12 at the band's ends
}

TEST(SweepSvg, AnSwrFarAboveTenIsDrawnInsideTheGraphOnALogScale) {
  const std::string path = saveDocument(sweepSvg(farOff(31)), "far-off.svg");
  ASSERT_EQ(xmlProblems(path), "");
  const double top = xpathNumber(path, "number(//*[@id='graph-area']/*/@y)");
  const double height = xpathNumber(path, "number(//*[@id='graph-area']/*/@height)");
  const std::vector<SvgPoint> curve = polylineOf(path, "swr-curve");
  ASSERT_EQ(curve.size(), 31u);
  double highest = top + height;
  for (const SvgPoint& point : curve) {
    EXPECT_GE(point.y, top);
    EXPECT_LE(point.y, top + height);
    highest = std::min(highest, point.y);
  }
  EXPECT_LT(highest - top, 0.1 * height);  // the axis ends near the largest SWR, not far past it
  EXPECT_LT(curve.front().y, curve.back().y);
  EXPECT_EQ(textCount(path, "SWR (log scale)"), 1);
  EXPECT_EQ(textCount(path, "SWR (left, log)"), 1);
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='swr-line'])"), 2);
}

TEST(SweepSvg, FrequencyTicksAreRoundNumbersAcrossTheSweep) {
  const std::string path = saveDocument(sweepSvg(resonance(11)), "ticks.svg");
  std::string labels;
  for (const char* tick : {"3.50", "3.55", "3.60", "3.65", "3.70", "3.75", "3.80"}) {
    std::string query = "count(//*[@class='ticks']/*[local-name()='text'][.='";
    query += tick;
    query += "'])";
    labels += xpathNumber(path, query) == 1 ? '+' : '-';
  }
  EXPECT_EQ(labels, "+++++++");  // 3.50, 3.55, ... 3.80
}

TEST(SweepSvg, PointsWithNoFiniteSwrAreMarkedOffTheScale) {
  SweepPlot plot = resonance(21);
  for (const std::size_t i : {0, 1, 20}) plot.points[i].swr = kInfinity;
  plot.points[0].lossDb = kInfinity;
  const std::string svg = sweepSvg(plot);
  for (const std::string& value : attributeValues(svg))  // numbers stay numbers
    EXPECT_TRUE(value.find("inf") == std::string::npos && value.find("nan") == std::string::npos)
        << value;
  const std::string path = saveDocument(svg, "infinite.svg");
  ASSERT_EQ(xmlProblems(path), "");
  ASSERT_EQ(xpathNumber(path, "count(//*[@class='swr-off-scale']/*)"), 3);
  const std::vector<SvgPoint> curve = polylineOf(path, "swr-curve");
  ASSERT_EQ(curve.size(), 21u);
  std::string marked;
  for (int mark = 1; mark <= 3; ++mark) {
    const std::string d = xpathString(
        path, "string((//*[@class='swr-off-scale']/*)[" + std::to_string(mark) + "]/@d)");
    double apexX = 0, apexY = 0;
    ASSERT_EQ(std::sscanf(d.c_str(), "M%*f,%*f L%*f,%*f L%lf,%lf", &apexX, &apexY), 2) << d;
    for (std::size_t i = 0; i < curve.size(); ++i) {
      if (curve[i].x == apexX) marked += std::to_string(i) + " ";
    }
  }
  EXPECT_EQ(marked, "0 1 20 ");
  EXPECT_EQ(textCount(path, "SWR infinite: off the scale"), 1);
}

// Where no power enters the input the loss has no value: the curve leaves those points out and
// a note says so, so that a sweep with no loss anywhere does not show an empty graph unexplained.
TEST(SweepSvg, ALossWithNoValueIsLeftOutAndSaidSo) {
  SweepPlot some = resonance(21);
  for (const std::size_t i : {3, 4}) some.points[i].lossDb = std::nan("");
  SweepPlot all = resonance(5);
  for (SweepPlotPoint& point : all.points) point.lossDb = std::nan("");
  const std::pair<const SweepPlot*, const char*> cases[] = {
      {&some, "Loss undefined at 2 of 21 frequencies: no power can enter the input (Re Zin is 0)"},
      {&all, "Loss undefined at 5 of 5 frequencies: no power can enter the input (Re Zin is 0)"}};
  for (const auto& [plot, note] : cases) {
    const std::string svg = sweepSvg(*plot);
    EXPECT_EQ(svg.find("nan"), std::string::npos);  // no coordinate of the missing points
    const std::string path = saveDocument(svg, "undefined-loss.svg");
    ASSERT_EQ(xmlProblems(path), "");
    EXPECT_EQ(xpathString(path, "string(//*[@class='loss-undefined'])"), note);
    EXPECT_EQ(polylinePoints(path, "loss-curve"), plot == &all ? 0 : 19);
    EXPECT_EQ(polylinePoints(path, "swr-curve"), static_cast<int>(plot->points.size()));
  }
  const std::string path = saveDocument(sweepSvg(resonance(5)), "defined-loss.svg");
  EXPECT_EQ(xpathNumber(path, "count(//*[@class='loss-undefined'])"), 0);
}

TEST(SweepSvg, ThePageFitsAThousandPixelWindowWithEveryLabelOnIt) {
  // Zin near the open and the short ends puts the Smith chart's frequency labels at the page's
  // right edge and by the loss axis; one that hardly moves puts both labels in one place.
  const std::pair<const char*, SweepPlot> plots[] = {
      {"resonance", resonance(61)},
      {"far-off", farOff(31)},
      {"near-open", sweepOf(11, [](double f) { return std::complex<double>(5000 + f, 10); })},
      {"near-short", sweepOf(11, [](double f) { return std::complex<double>(0.2, f - 3.65); })},
      {"still", still(11)}};
  for (const auto& [name, plot] : plots) {
    SCOPED_TRACE(name);
    const std::string svg = sweepSvg(plot);
    const std::string path = saveDocument(svg, std::string("page-") + name + ".svg");
    const double width = xpathNumber(path, "number(/*/@width)");
    const double height = xpathNumber(path, "number(/*/@height)");
    EXPECT_LE(width, 1000);
    EXPECT_EQ(xpathString(path, "string(/*/@viewBox)"),
              "0 0 " + svgNumber(width, 0) + " " + svgNumber(height, 0));
    // Each label's extent at 0.6 em a glyph (DejaVu Sans averages about that), from its anchor.
    double checked = 0;
    for (const TextElement& text : textElements(svg)) {
      ++checked;
      const double x = text.x;
      const std::string& attributes = text.attributes;
      const std::string& content = text.content;
      const std::size_t size = attributes.find("font-size=\"");
      const double em = size != std::string::npos ? std::stod(attributes.substr(size + 11)) : 11;
      double glyphs = 0;
      for (const char c : content) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      const double extent = attributes.find("rotate") != std::string::npos ? 0 : 0.6 * em * glyphs;
      const double left = attributes.find("\"end\"") != std::string::npos      ? x - extent
                          : attributes.find("\"middle\"") != std::string::npos ? x - extent / 2
                                                                               : x;
      EXPECT_GE(left, 0) << content;
      EXPECT_LE(left + extent, width) << content;
    }
    EXPECT_EQ(checked, xpathNumber(path, "count(//*[local-name()='text'])"));
    const auto corner = [&](int label, const char* attribute) {
      return xpathNumber(path, "number((//*[@class='label-backing'])[" + std::to_string(label) +
                                   "]/@" + attribute + ")");
    };
    ASSERT_EQ(xpathNumber(path, "count(//*[@class='label-backing'])"), 2);
    const bool apart = corner(1, "x") + corner(1, "width") <= corner(2, "x") ||
                       corner(2, "x") + corner(2, "width") <= corner(1, "x") ||
                       corner(1, "y") + corner(1, "height") <= corner(2, "y") ||
                       corner(2, "y") + corner(2, "height") <= corner(1, "y");
    EXPECT_TRUE(apart) << "the first and last frequencies' labels overlap";
  }
}

// The SWR axis runs from 1 to the first tick at or above the largest SWR, and to 2 at least.
TEST(SweepSvg, TheSwrAxisEndsAtTheTickAboveTheLargestSwr) {
  const struct {
    double most;
    const char* top;
  } cases[] = {{1.23, "2.0"}, {1.67, "2.0"}, {3.1, "3.5"}, {7.2, "8"}, {9.5, "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.most);
    SweepPlot plot = still(11);
    for (SweepPlotPoint& point : plot.points) point.swr = 1.1;
    plot.points[5].swr = c.most;
    const std::vector<TextElement> texts = textElements(sweepSvg(plot));
    std::string top;
    double topY = 1e9;
    for (const TextElement& text : texts) {
      // The SWR ticks' labels stand right-aligned left of the graph.
      if (text.attributes == "text-anchor=\"end\"" && text.x < 64 && text.y < topY) {
        top = text.content;
        topY = text.y;
      }
    }
    EXPECT_EQ(top, c.top);
  }
}

// The left and right ends of a band edge's label as the plot estimates its width, from its
// anchor.
std::pair<double, double> labelSpan(const TextElement& text) {
  const double width = textWidthEstimate(text.content, 10);
  if (text.attributes.find("\"end\"") != std::string::npos) return {text.x - width, text.x};
  if (text.attributes.find("\"middle\"") != std::string::npos)
    return {text.x - width / 2, text.x + width / 2};
  return {text.x, text.x + width};
}

// Band edges a few kilohertz apart or more: the labels of the two keep a few pixels apart, each
// at its line. 0.023 MHz puts the lines 33 pixels apart, two pixels more than a label is wide.
TEST(SweepSvg, TheLabelsOfCloseBandEdgesKeepApart) {
  for (const double width : {0.0005, 0.004, 0.02, 0.023, 0.2}) {
    SCOPED_TRACE(width);
    SweepPlot plot = resonance(11);
    plot.swr15 = std::nullopt;
    plot.swr2 = circuit::SwrEdges{3.6, 3.6 + width};
    const std::string svg = sweepSvg(plot);
    std::vector<TextElement> labels;
    for (const TextElement& text : textElements(svg)) {
      if (text.attributes.find("band-edge-label") != std::string::npos) labels.push_back(text);
    }
    const std::string path = saveDocument(svg, "close-edges.svg");
    const auto lineX = [&](int edge) {
      return xpathNumber(path,
                         "number((//*[@class='band-edge'])[" + std::to_string(edge) + "]/@x1)");
    };
    ASSERT_EQ(labels.size(), 2u);
    const auto [lowLeft, lowRight] = labelSpan(labels[0]);
    const auto [highLeft, highRight] = labelSpan(labels[1]);
    EXPECT_LE(lowRight + 2, highLeft) << labels[0].content << " runs into " << labels[1].content;
    // Each label spans its line or ends within a few pixels of it.
    EXPECT_TRUE(lowLeft <= lineX(1) && lineX(1) <= lowRight + 4) << lowLeft << " " << lineX(1);
    EXPECT_TRUE(highLeft - 4 <= lineX(2) && lineX(2) <= highRight) << highLeft << " " << lineX(2);
  }
}

// An SWR axis that tops at 2 puts the SWR 2 line on the frame's top and its label under it; a
// band edge near the right end keeps its label clear of that one.
TEST(SweepSvg, AnEdgesLabelKeepsClearOfTheSwrTwoLabelUnderTheTop) {
  SweepPlot plot = still(11);
  plot.swr15 = circuit::SwrEdges{std::nullopt, 3.79};
  plot.swr2 = circuit::SwrEdges{std::nullopt, 3.795};
  std::vector<TextElement> edges;
  std::optional<TextElement> swr2;
  for (const TextElement& text : textElements(sweepSvg(plot))) {
    if (text.attributes.find("band-edge-label") != std::string::npos) edges.push_back(text);
    if (text.content == "SWR 2") swr2 = text;
  }
  ASSERT_TRUE(swr2);
  ASSERT_EQ(edges.size(), 2u);
  const double swr2Left = swr2->x - textWidthEstimate(swr2->content, 10);
  for (const TextElement& edge : edges) {
    const auto [left, right] = labelSpan(edge);
    const bool apart = right <= swr2Left || left >= swr2->x || std::abs(edge.y - swr2->y) >= 10;
    EXPECT_TRUE(apart) << edge.content << " at " << edge.x << "," << edge.y << "; SWR 2 at "
                       << swr2->x << "," << swr2->y;
  }
}

// On a log axis of many decades the SWR 1.5 and 2 lines run close: their labels keep apart.
TEST(SweepSvg, TheSwrLinesLabelsKeepApartOnALongLogAxis) {
  for (const double most : {3.0, 40.0, 1e4, 1e8}) {
    SCOPED_TRACE(most);
    SweepPlot plot = still(11);
    plot.points[5].swr = most;
    std::vector<TextElement> labels;
    for (const TextElement& text : textElements(sweepSvg(plot))) {
      if (text.content == "SWR 1.5" || text.content == "SWR 2") labels.push_back(text);
    }
    ASSERT_EQ(labels.size(), 2u);
    // Both stand right-aligned at their x, 10 pixels high above their baseline.
    const double width15 = textWidthEstimate(labels[0].content, 10);
    const bool apart = labels[0].x <= labels[1].x - textWidthEstimate(labels[1].content, 10) ||
                       labels[1].x <= labels[0].x - width15 ||
                       std::abs(labels[0].y - labels[1].y) >= 10;
    EXPECT_TRUE(apart) << labels[0].x << "," << labels[0].y << " " << labels[1].x << ","
                       << labels[1].y;
  }
}

TEST(SmithGrid, ReactanceArcsEndOnTheUnitCircleOnTheirOwnSide) {
  const SmithChart chart({200, 200}, 100, 50);
  SvgDocument svg(400, 400, "grid");
  chart.drawGrid(svg, "disc");
  const std::string text = svg.finish();
  int arcs = 0;
  int upper = 0;
  for (std::size_t at = text.find("d=\"M"); at != std::string::npos;
       at = text.find("d=\"M", at + 1)) {
    double x0 = 0, y0 = 0, r = 0, x1 = 0, y1 = 0;
    int sweep = 0;
    if (std::sscanf(text.c_str() + at, "d=\"M%lf,%lf A%lf,%*f 0 0 %d %lf,%lf", &x0, &y0, &r, &sweep,
                    &x1, &y1) != 6) {
      continue;  // not an arc
    }
    ++arcs;
    EXPECT_NEAR(std::hypot(x0 - 200, y0 - 200), 100, 0.01);
    EXPECT_NEAR(std::hypot(x1 - 200, y1 - 200), 100, 0.01);
    if (y1 < 200) ++upper;
  }
  EXPECT_EQ(arcs, 10);
  EXPECT_EQ(upper, 5);  // +jx above the real axis
  EXPECT_NE(text.find(">+j1</text>"), std::string::npos);
  EXPECT_NE(text.find(">-j0.5</text>"), std::string::npos);
}

}  // namespace
}  // namespace peldor::output
