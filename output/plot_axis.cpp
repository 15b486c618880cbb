// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the tick step and the decimals of the labels.
#include "output/plot_axis.h"

#include <algorithm>
#include <cmath>

#include "output/svg_document.h"

namespace peldor::output {

namespace {

constexpr double kMantissas[] = {1.0, 2.0, 2.5, 5.0};
// A value within this share of a step of a tick counts as on it, so that 3.5 / 0.5 is 7 ticks.
constexpr double kOnTick = 1e-9;

double ticksBelow(double value, double step) {
  return std::floor(value / step + kOnTick);
}
double ticksAbove(double value, double step) {
  return std::ceil(value / step - kOnTick);
}

int decimalsOf(double step) {
  // Ten to the power of the step's exponent: 2.5 x 10^n needs one decimal more than 10^n.
  const double exponent = std::floor(std::log10(step) + kOnTick);
  const double mantissa = step / std::pow(10.0, exponent);
  const int decimals = static_cast<int>(-exponent) + (std::abs(mantissa - 2.5) < 1e-6 ? 1 : 0);
  return std::max(decimals, 0);
}

}  // namespace

std::string PlotAxis::label(double value) const {
  return svgNumber(value, decimalsOf(step));
}

PlotAxis niceAxis(double low, double high, int maxIntervals) {
  if (!(high > low)) high = low + (low == 0.0 ? 1.0 : std::abs(low) * 0.1);
  const double smallest = (high - low) / maxIntervals;
  double step = 0.0;
  for (double power = std::pow(10.0, std::floor(std::log10(smallest))); step == 0.0;
       power *= 10.0) {
    for (const double mantissa : kMantissas) {
      const double candidate = mantissa * power;
      if (ticksAbove(high, candidate) - ticksBelow(low, candidate) <= maxIntervals) {
        step = candidate;
        break;
      }
    }
  }
  const double first = ticksBelow(low, step);
  const double last = ticksAbove(high, step);
  PlotAxis axis{first * step, last * step, step, {}};
  for (double k = first; k <= last; k += 1.0) axis.ticks.push_back(k * step);
  return axis;
}

PlotAxis swrAxis(double most) {
  PlotAxis axis = niceAxis(1.0, std::clamp(most, 2.0, 10.0));
  // A step that does not divide 1 (2.5, 5) leaves 1 as the first tick all the same.
  if (axis.low < 1.0) {
    axis.low = 1.0;
    std::erase_if(axis.ticks, [](double tick) { return tick <= 1.0; });
    axis.ticks.insert(axis.ticks.begin(), 1.0);
  }
  return axis;
}

}  // namespace peldor::output
