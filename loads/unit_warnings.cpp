// SPDX-License-Identifier: GPL-3.0-or-later
#include "loads/unit_warnings.h"

#include <algorithm>
#include <cstdio>

namespace peldor::loads {

namespace {

// No everyday tee tuner works above 1 GHz; a CSV's MHz past 1e5 (100 GHz) are far likelier Hz.
constexpr double kTouchstoneHighestMhz = 1e3;
constexpr double kCsvHighestMhz = 1e5;

struct Span {
  double lowMhz;
  double highMhz;
};

Span spanOf(const LoadList& loads) {
  Span span{loads.front().frequencyMhz, loads.front().frequencyMhz};
  for (const LoadPoint& load : loads) {
    span.lowMhz = std::min(span.lowMhz, load.frequencyMhz);
    span.highMhz = std::max(span.highMhz, load.frequencyMhz);
  }
  return span;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string spanText(const Span& span, double unitMhz, const char* unit) {
  const std::string high = number(span.highMhz / unitMhz) + " " + unit;
  if (span.lowMhz == span.highMhz) return high;
  return number(span.lowMhz / unitMhz) + " to " + high;
}

}  // namespace

std::optional<std::string> touchstoneUnitWarning(const std::string& file, const LoadList& loads) {
  if (loads.empty()) return std::nullopt;
  const Span span = spanOf(loads);
  if (span.highMhz <= kTouchstoneHighestMhz) return std::nullopt;
  // '# MHz' alone keeps the other defaults (S MA R 50), so the data still reads as it did.
  return file + ": no option line, so frequencies are GHz (the Touchstone default): " +
         spanText(span, 1e3, "GHz") + "; add '# MHz' for MHz?";
}

std::optional<std::string> csvUnitWarning(const std::string& file, const LoadList& loads) {
  if (loads.empty()) return std::nullopt;
  const Span span = spanOf(loads);
  if (span.highMhz <= kCsvHighestMhz) return std::nullopt;
  return file + ": frequency_mhz " + spanText(span, 1, "MHz") + ": Hz typed as MHz? (" +
         number(span.highMhz) + " Hz is " + number(span.highMhz / 1e6) + " MHz)";
}

}  // namespace peldor::loads
