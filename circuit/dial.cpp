// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/dial.h"

#include <algorithm>
#include <cmath>

namespace peldor::circuit {

namespace {

// A setting at a calibrated end may differ from it by a rounding.
constexpr double kSlack = 1e-9;

int direction(double from, double to) {
  return to > from ? 1 : to < from ? -1 : 0;
}

}  // namespace

Dial linearDial(double atMin, double atMax, const Range& range) {
  if (range.max == range.min) return {{{atMin, range.min}}};
  return {{{atMin, range.min}, {atMax, range.max}}};
}

const char* dialProblem(const std::vector<DialPoint>& points) {
  if (points.size() < 2) return "fewer than two points";
  const int readings = direction(points[0].reading, points[1].reading);
  const int values = direction(points[0].value, points[1].value);
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (readings == 0 || direction(points[i - 1].reading, points[i].reading) != readings)
      return "the readings are not strictly rising or strictly falling";
    if (values == 0 || direction(points[i - 1].value, points[i].value) != values)
      return "the values are not strictly rising or strictly falling";
  }
  return nullptr;
}

std::optional<double> dialReading(const Dial& dial, double value) {
  const std::vector<DialPoint>& p = dial.points;
  if (p.empty()) return std::nullopt;
  const double low = std::min(p.front().value, p.back().value);
  const double high = std::max(p.front().value, p.back().value);
  if (value < low * (1 - kSlack) || value > high * (1 + kSlack)) return std::nullopt;
  if (p.size() == 1) return p.front().reading;
  value = std::clamp(value, low, high);
  for (std::size_t i = 1; i < p.size(); ++i) {
    const DialPoint& a = p[i - 1];
    const DialPoint& b = p[i];
    if (value == a.value) return a.reading;
    if (value == b.value) return b.reading;
    if ((value - a.value) * (value - b.value) < 0)
      return a.reading + (b.reading - a.reading) * (value - a.value) / (b.value - a.value);
  }
  return std::nullopt;  // not reached: the values span [low, high] without gaps
}

std::optional<int> tapNumber(const std::vector<double>& tapsUh, double lUh) {
  for (std::size_t i = 0; i < tapsUh.size(); ++i) {
    if (std::abs(tapsUh[i] - lUh) <= kSlack * tapsUh[i]) return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

}  // namespace peldor::circuit
