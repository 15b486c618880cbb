// SPDX-License-Identifier: GPL-3.0-or-later
// A Smith chart placed on an SVG document: its grid (the unit circle, constant-resistance
// circles, constant-reactance arcs stopped at the unit circle, labelled just outside it) and the
// map from an impedance to a point on the page.
#pragma once

#include <complex>
#include <string_view>

#include "output/svg_document.h"

namespace peldor::output {

class SmithChart {
 public:
  SmithChart(SvgPoint centre, double radius, double z0Ohm);

  SvgPoint atReflection(std::complex<double> reflection) const;
  SvgPoint at(std::complex<double> impedanceOhm) const;

  // The grid; also defines the clip path `clipId` of the chart's disc for traces drawn on it.
  void drawGrid(SvgDocument& svg, std::string_view clipId) const;
  // The circle of constant SWR around the centre.
  void drawSwrCircle(SvgDocument& svg, double swr, std::string_view attributes) const;

  SvgPoint centre() const { return centre_; }
  double radius() const { return radius_; }

 private:
  SvgPoint centre_;
  double radius_;
  double z0_ohm_;
};

}  // namespace peldor::output
