// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plausible_units.h"

#include <algorithm>

#include "output/number_text.h"

namespace peldor::cli {

namespace {

// The bounds lie a decade or more beyond any tee tuner's parts and bands, so a real value
// rarely trips them, and close to where the neighbouring unit's everyday values land.
struct Plausible {
  double low;   // below it, the hint applies (0: no lower bound)
  double high;  // above it
  const char* unit;
  const char* lowHint;
  const char* highHint;
};

Plausible plausible(Quantity quantity) {
  switch (quantity) {
    case Quantity::FrequencyMhz:
      return {0, 1000, "MHz", "", "kHz typed as MHz?"};
    case Quantity::CapacitancePf:
      return {1, 0, "pF", "nF typed as pF?", ""};
    case Quantity::InductanceUh:
      return {0, 1000, "µH", "", "nH typed as µH?"};
  }
  return {0, 0, "", "", ""};
}

void warn(std::ostream& warnings, const std::string& option, const std::string& shown,
          const char* hint) {
  warnings << "peldor: warning: " << option << " " << shown << ": " << hint << "\n";
}

const char* hintFor(double value, const Plausible& p) {
  if (p.low > 0 && value < p.low) return p.lowHint;
  if (p.high > 0 && value > p.high) return p.highHint;
  return nullptr;
}

}  // namespace

void warnIfImplausible(std::ostream& warnings, const std::string& option, double value,
                       Quantity quantity) {
  const Plausible p = plausible(quantity);
  if (const char* hint = hintFor(value, p))
    warn(warnings, option, output::shortestText(value) + " " + p.unit, hint);
}

void warnIfImplausible(std::ostream& warnings, const std::string& option,
                       const circuit::Range& range, Quantity quantity) {
  const Plausible p = plausible(quantity);
  const char* hint = hintFor(range.min, p);
  if (!hint) hint = hintFor(range.max, p);
  if (hint)
    warn(warnings, option,
         output::shortestText(range.min) + ":" + output::shortestText(range.max) + " " + p.unit,
         hint);
}

void warnIfImplausible(std::ostream& warnings, const std::string& option,
                       const std::vector<double>& values, Quantity quantity) {
  const Plausible p = plausible(quantity);
  const auto odd = std::find_if(values.begin(), values.end(),
                                [&](double value) { return hintFor(value, p) != nullptr; });
  if (odd != values.end())
    warn(warnings, option, output::shortestText(*odd) + " " + p.unit, hintFor(*odd, p));
}

}  // namespace peldor::cli
