// Number texts through std::to_chars, which gives the shortest round-trip form by itself.
#include "output/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace peldor::output {

namespace {

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value > 0 ? "inf" : "-inf";
}

template <typename... Format>
std::string charsOf(double value, Format... format) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string shortestText(double value) {
  return charsOf(value);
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

}  // namespace peldor::output
