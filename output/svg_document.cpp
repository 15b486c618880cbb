// SPDX-License-Identifier: GPL-3.0-or-later
// SVG elements, numbers and escapes.
#include "output/svg_document.h"

#include <cmath>
#include <cstdio>

namespace peldor::output {

// Builds an SVG page as one growing string: the constructor writes the opening tags and a
// background, each drawing call appends its element to body_, and finish adds the closing tag.
// Later elements therefore lie over earlier ones, and the caller must pair beginGroup with
// endGroup. Coordinates go through svgNumber, and the title and text content through escapeXml.
// Attributes, ids and path data are written unescaped, so they must already be valid markup.
std::string svgNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  // Text made only of '-', '0' and '.' is a rounded zero: -0.004 at two decimals prints as "-0.00"
  // and becomes "0.00", while "-0.01" keeps its sign.
  if (shown.find_first_not_of("-0.") == std::string::npos && shown.front() == '-') {
    shown.erase(0, 1);
  }
  return shown;
}

// Apostrophes pass unchanged, so the result suits element content and double-quoted attributes,
// not single-quoted ones.
std::string escapeXml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      // The cast keeps UTF-8 bytes of 0x80 and above, which would be negative, and so dropped,
      // where char is signed. A carriage return is dropped.
      default:
        // Control characters are not allowed in XML 1.0 at all.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') escaped += c;
    }
  }
  return escaped;
}

// "14.200 MHz" at size 11 has 10 glyphs, so 10 * 0.62 * 11 = 68.2.
double textWidthEstimate(std::string_view text, double fontSize) {
  constexpr double kAverageAdvance = 0.62;  // of the font size: digits are 0.64, "." 0.32
  double glyphs = 0;
  for (const char c : text) {
    // The three bytes of an infinity sign count once, for the lead byte.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) glyphs += 1;  // not a UTF-8 continuation
  }
  return glyphs * kAverageAdvance * fontSize;
}

// The size is rounded to whole units and reused in the viewBox, so one drawing unit is one unit of
// the page's stated size.
SvgDocument::SvgDocument(double width, double height, std::string_view title) {
  const std::string w = svgNumber(width, 0);
  const std::string h = svgNumber(height, 0);
  append(body_, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"", w, "\" height=\"", h,
         "\" viewBox=\"0 0 ", w, " ", h,
         "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n<title>", escapeXml(title),
         "</title>\n");
  // Drawn first, so that it lies behind everything else.
  rect({0, 0}, width, height, "fill=\"#ffffff\"");
}

void SvgDocument::line(SvgPoint from, SvgPoint to, std::string_view attributes) {
  append(body_, "<line x1=\"", svgNumber(from.x), "\" y1=\"", svgNumber(from.y), "\" x2=\"",
         svgNumber(to.x), "\" y2=\"", svgNumber(to.y), "\" ", attributes, "/>\n");
}

void SvgDocument::rect(SvgPoint corner, double width, double height, std::string_view attributes) {
  append(body_, "<rect x=\"", svgNumber(corner.x), "\" y=\"", svgNumber(corner.y), "\" width=\"",
         svgNumber(width), "\" height=\"", svgNumber(height), "\" ", attributes, "/>\n");
}

void SvgDocument::circle(SvgPoint centre, double radius, std::string_view attributes) {
  append(body_, "<circle cx=\"", svgNumber(centre.x), "\" cy=\"", svgNumber(centre.y), "\" r=\"",
         svgNumber(radius), "\" ", attributes, "/>\n");
}

// Pairs are separated by a space, as in "1.00,2.00 3.00,4.00"; an empty list still writes an
// element, with no points.
void SvgDocument::polyline(const std::vector<SvgPoint>& points, std::string_view attributes) {
  body_ += "<polyline points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    append(body_, i > 0 ? " " : "", svgNumber(points[i].x), ",", svgNumber(points[i].y));
  }
  append(body_, "\" ", attributes, "/>\n");
}

void SvgDocument::path(std::string_view d, std::string_view attributes) {
  append(body_, "<path d=\"", d, "\" ", attributes, "/>\n");
}

void SvgDocument::text(SvgPoint at, std::string_view content, std::string_view attributes) {
  append(body_, "<text x=\"", svgNumber(at.x), "\" y=\"", svgNumber(at.y), "\" ", attributes, ">",
         escapeXml(content), "</text>\n");
}

void SvgDocument::beginGroup(std::string_view attributes) {
  append(body_, "<g ", attributes, ">\n");
}

void SvgDocument::endGroup() {
  body_ += "</g>\n";
}

// circle appends to the same body_, so its element lands between the opening and closing clipPath
// tags.
void SvgDocument::circleClip(std::string_view id, SvgPoint centre, double radius) {
  append(body_, "<clipPath id=\"", id, "\">");
  circle(centre, radius, "");
  body_ += "</clipPath>\n";
}

void SvgDocument::rectClip(std::string_view id, SvgPoint corner, double width, double height) {
  append(body_, "<clipPath id=\"", id, "\">");
  rect(corner, width, height, "");
  body_ += "</clipPath>\n";
}

// body_ is left unchanged, so a second call gives the same text.
std::string SvgDocument::finish() {
  return body_ + "</svg>\n";
}

// Both ends must lie on the circle; `centre` serves only to choose the direction. Round (0,0) with
// radius 1, from (1,0) to (0,1) the cross product is 1, giving "M1.00,0.00 A1.00,1.00 0 0 1
// 0.00,1.00". The second fixed 0 is the large-arc flag, which selects the shorter arc.
std::string minorArc(SvgPoint from, SvgPoint to, SvgPoint centre, double radius) {
  // With y pointing down, a positive cross product is a clockwise turn: SVG's sweep flag 1.
  const double cross =
      (from.x - centre.x) * (to.y - centre.y) - (from.y - centre.y) * (to.x - centre.x);
  std::string d;
  append(d, "M", svgNumber(from.x), ",", svgNumber(from.y), " A", svgNumber(radius), ",",
         svgNumber(radius), " 0 0 ", cross > 0 ? "1 " : "0 ", svgNumber(to.x), ",",
         svgNumber(to.y));
  return d;
}

}  // namespace peldor::output
