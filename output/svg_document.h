// SPDX-License-Identifier: GPL-3.0-or-later
// A standalone SVG 1.1 document built element by element: presentation attributes only (no
// style sheet, which some image viewers ignore) and every coordinate at two decimals, so that the
// same plot is the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace peldor::output {

struct SvgPoint {
  double x;
  double y;
};

// Appends each part to `out` in turn, with no string made for the parts added up.
template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

// A number at a fixed precision, never "-0.00".
std::string svgNumber(double value, int decimals = 2);
std::string escapeXml(std::string_view text);
// About how wide `text` is drawn at `fontSize` in DejaVu Sans (a little wider than most of its
// glyphs), to keep labels on the page and clear of each other; no renderer is asked.
double textWidthEstimate(std::string_view text, double fontSize);

class SvgDocument {
 public:
  SvgDocument(double width, double height, std::string_view title);

  // `attributes` are written as given, e.g. `stroke="#000" fill="none"`.
  void line(SvgPoint from, SvgPoint to, std::string_view attributes);
  void rect(SvgPoint corner, double width, double height, std::string_view attributes);
  void circle(SvgPoint centre, double radius, std::string_view attributes);
  void polyline(const std::vector<SvgPoint>& points, std::string_view attributes);
  void path(std::string_view d, std::string_view attributes);
  void text(SvgPoint at, std::string_view content, std::string_view attributes);
  void beginGroup(std::string_view attributes);
  void endGroup();
  // A clip path of one circle, to be referred to as clip-path="url(#id)".
  void circleClip(std::string_view id, SvgPoint centre, double radius);
  void rectClip(std::string_view id, SvgPoint corner, double width, double height);

  std::string finish();

 private:
  std::string body_;
};

// The path data of the shorter arc of the circle round `centre` from `from` to `to`.
std::string minorArc(SvgPoint from, SvgPoint to, SvgPoint centre, double radius);

}  // namespace peldor::output
