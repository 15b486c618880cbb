// SPDX-License-Identifier: GPL-3.0-or-later
// The Smith grid as data (which circles and arcs), then drawn through the one map to the page.
// Normalised z = r + jx maps to g = (z - 1) / (z + 1); constant r is the circle of centre
// (r / (1 + r), 0) and radius 1 / (1 + r); constant x is the circle of centre (1, 1 / x) and
// radius 1 / |x|, of which only the arc from g = 1 to g = (jx - 1) / (jx + 1) lies on the chart.
#include "output/smith_chart.h"

#include <cmath>
#include <string>

namespace peldor::output {

namespace {

constexpr double kGridValues[] = {0.2, 0.5, 1.0, 2.0, 5.0};
constexpr const char* kGridStroke = "stroke=\"#b4b4b4\" stroke-width=\"0.7\" fill=\"none\"";
constexpr const char* kLabel = "font-size=\"10\" fill=\"#555555\"";

std::string gridLabel(double value) {
  return value == std::floor(value) ? svgNumber(value, 0) : svgNumber(value, 1);
}

}  // namespace

SmithChart::SmithChart(SvgPoint centre, double radius, double z0Ohm)
    : centre_(centre), radius_(radius), z0_ohm_(z0Ohm) {}

SvgPoint SmithChart::atReflection(std::complex<double> reflection) const {
  return {centre_.x + radius_ * reflection.real(), centre_.y - radius_ * reflection.imag()};
}

SvgPoint SmithChart::at(std::complex<double> impedanceOhm) const {
  return atReflection((impedanceOhm - z0_ohm_) / (impedanceOhm + z0_ohm_));
}

void SmithChart::drawGrid(SvgDocument& svg, std::string_view clipId) const {
  svg.circleClip(clipId, centre_, radius_);
  svg.beginGroup("class=\"smith-grid\"");
  for (const double r : kGridValues) {
    svg.circle(atReflection({r / (1 + r), 0}), radius_ / (1 + r), kGridStroke);
  }
  const SvgPoint openEnd = atReflection({1, 0});
  for (const double magnitude : kGridValues) {
    for (const double x : {magnitude, -magnitude}) {
      const std::complex<double> jX(0, x);
      const SvgPoint end = atReflection((jX - 1.0) / (jX + 1.0));
      svg.path(minorArc(openEnd, end, atReflection({1, 1 / x}), radius_ / magnitude), kGridStroke);
    }
  }
  svg.line(atReflection({-1, 0}), openEnd, "stroke=\"#8c8c8c\" stroke-width=\"0.8\"");
  svg.circle(centre_, radius_, "stroke=\"#404040\" stroke-width=\"1.2\" fill=\"none\"");
  svg.endGroup();

  svg.beginGroup("class=\"smith-labels\"");
  for (const double r : kGridValues) {
    const SvgPoint onAxis = atReflection({(r - 1) / (r + 1), 0});
    svg.text({onAxis.x + 2, onAxis.y - 3}, gridLabel(r), kLabel);
  }
  const SvgPoint shortEnd = atReflection({-1, 0});
  svg.text({shortEnd.x - 4, shortEnd.y + 4}, "0", std::string(kLabel) + " text-anchor=\"end\"");
  svg.text({openEnd.x + 4, openEnd.y + 4}, "\u221e", kLabel);
  for (const double magnitude : kGridValues) {
    for (const double x : {magnitude, -magnitude}) {
      const std::complex<double> jX(0, x);
      const std::complex<double> g = (jX - 1.0) / (jX + 1.0);
      const double outside = 1 + 12 / radius_;
      const SvgPoint atLabel = atReflection(g * outside);
      const char* anchor = g.real() > 0.25 ? "start" : (g.real() < -0.25 ? "end" : "middle");
      svg.text({atLabel.x, atLabel.y + 4}, (x > 0 ? "+j" : "-j") + gridLabel(magnitude),
               std::string(kLabel) + " text-anchor=\"" + anchor + "\"");
    }
  }
  svg.endGroup();
}

void SmithChart::drawSwrCircle(SvgDocument& svg, double swr, std::string_view attributes) const {
  svg.circle(centre_, radius_ * (swr - 1) / (swr + 1), attributes);
}

}  // namespace peldor::output
