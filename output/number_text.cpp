// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts through std::to_chars, which gives the shortest round-trip form by itself. A
// standard library without floating-point to_chars (the WebAssembly build's) gets the same texts
// from snprintf, which to_chars with a format is defined by, and the shortest form by trying
// each precision until the text reads back to the same double.
#include "output/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace peldor::output {

namespace {

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value > 0 ? "inf" : "-inf";
}

#if __cpp_lib_to_chars >= 201611L
template <typename... Format>
std::string charsOf(double value, Format... format) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::array<char, 400> buffer{};  // a fixed double has at most 309 digits before the point
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  if (result.ec != std::errc()) return charsOf(value, std::chars_format::scientific);
  return std::string(buffer.data(), result.ptr);
}
#else
std::string printed(const char* format, int precision, double value) {
  std::array<char, 400> buffer{};  // a fixed double has at most 309 digits before the point
  const int length = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string charsOf(double value, std::chars_format format, int precision) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  switch (format) {
    case std::chars_format::fixed:
      return printed("%.*f", precision, value);
    case std::chars_format::scientific:
      return printed("%.*e", precision, value);
    default:
      return printed("%.*g", precision, value);
  }
}

// The digits of the shortest scientific text that reads back to value, and the fixed text of the
// same digits: to_chars gives whichever is shorter, the fixed one on a tie.
std::string charsOf(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::string scientific;
  for (int precision = 0; precision <= 17; ++precision) {
    scientific = printed("%.*e", precision, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  std::string digits;
  for (char c : std::string_view(scientific).substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  const int count = static_cast<int>(digits.size());
  const int decimals = std::max(0, count - 1 - exponent);
  const std::string fixed = printed("%.*f", decimals, value);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}
#endif

std::string figureText(double value, std::string text) {
  if (std::isnan(value)) return "undefined";
  if (std::isinf(value)) return value > 0 ? "infinite" : "-infinite";
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string shortestText(double value) {
  return charsOf(value);
}

void appendShortest(std::string& out, double value) {
#if __cpp_lib_to_chars >= 201611L
  if (std::isfinite(value)) {
    constexpr std::size_t kLongest = 32;  // "-2.2250738585072014e-308" is 24
    const std::size_t held = out.size();
    out.resize(held + kLongest);
    const auto result = std::to_chars(out.data() + held, out.data() + out.size(), value);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
    return;
  }
#endif
  out += charsOf(value);
}

std::string fixedText(double value, int decimals) {
  return charsOf(value, std::chars_format::fixed, decimals);
}

std::string significantText(double value, int digits) {
  if (!std::isfinite(value) || value == 0) return charsOf(value, std::chars_format::fixed, 0);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  if (magnitude < -4 || magnitude >= digits + 3)
    return charsOf(value, std::chars_format::scientific, digits - 1);
  return charsOf(value, std::chars_format::fixed, std::max(0, digits - 1 - magnitude));
}

std::string compactText(double value, int digits) {
  return charsOf(value, std::chars_format::general, digits);
}

std::string fixedFigure(double value, int decimals) {
  constexpr double kLargestFixed = 1e9;
  if (std::fabs(value) >= kLargestFixed && std::isfinite(value))
    return charsOf(value, std::chars_format::scientific, decimals);
  return figureText(value, fixedText(value, decimals));
}

std::string significantFigure(double value, int digits) {
  return figureText(value, significantText(value, digits));
}

std::string countText(std::size_t count, const std::string& noun) {
  return countText(count, noun, noun + "s");
}

std::string countText(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace peldor::output
