// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the tick step and the decimals of the labels, and the ticks of a logarithmic axis.
#include "output/plot_axis.h"

#include <algorithm>
#include <cmath>
#include <span>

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

// The largest SWR that the linear axis shows; past it the axis turns logarithmic.
constexpr double kLinearSwrTop = 10.0;
// Log ticks thin out as the axis spans more decades, so that labels keep apart.
constexpr double kFineMantissas[] = {1.0, 2.0, 3.0, 5.0};  // up to two decades
constexpr double kRoundMantissas[] = {1.0, 2.0, 5.0};      // up to four
constexpr double kFineDecades = 2.0;
constexpr double kRoundDecades = 4.0;
constexpr double kMostDecadeTicks = 8.0;
// Log labels from here up are written as 2e4, so that they are as narrow as "1000".
constexpr double kExponentLabelsFrom = 1e4;

double powerOfTen(double exponent) {
  return std::pow(10.0, exponent);
}

PlotAxis logarithmicAxis(double most) {
  PlotAxis axis{1.0, 0.0, 0.0, {}, true};
  const double mostExponent = std::log10(most);
  double top = 0.0;
  for (double exponent = std::floor(mostExponent); top == 0.0; exponent += 1.0) {
    for (const double mantissa : kRoundMantissas) {
      if (mantissa * powerOfTen(exponent) >= most * (1 - kOnTick)) {
        top = mantissa * powerOfTen(exponent);
        break;
      }
    }
  }
  const double decades = std::log10(top);
  if (decades > kRoundDecades + kOnTick) {
    // Every `stride`-th decade only, the top on one of them.
    const double lastDecade = std::ceil(mostExponent - kOnTick);
    const double stride = std::ceil(lastDecade / kMostDecadeTicks);
    const double last = std::ceil(lastDecade / stride - kOnTick);
    for (double k = 0; k <= last; k += 1.0) axis.ticks.push_back(powerOfTen(k * stride));
    axis.high = axis.ticks.back();
    return axis;
  }
  const bool fine = decades <= kFineDecades + kOnTick;
  const std::span<const double> mantissas =
      fine ? std::span<const double>(kFineMantissas) : std::span<const double>(kRoundMantissas);
  for (double exponent = 0; axis.ticks.empty() || axis.ticks.back() < top; exponent += 1.0) {
    for (const double mantissa : mantissas) {
      const double tick = mantissa * powerOfTen(exponent);
      if (tick <= top * (1 + kOnTick)) axis.ticks.push_back(tick);
    }
  }
  axis.high = top;
  return axis;
}

std::string exponentLabel(double value) {
  const double exponent = std::floor(std::log10(value) + kOnTick);
  return svgNumber(value / powerOfTen(exponent), 0) + "e" + svgNumber(exponent, 0);
}

}  // namespace

double PlotAxis::fraction(double value) const {
  if (logarithmic) return std::log10(value / low) / std::log10(high / low);
  return (value - low) / (high - low);
}

std::string PlotAxis::label(double value) const {
  if (!logarithmic) return svgNumber(value, decimalsOf(step));
  return value < kExponentLabelsFrom ? svgNumber(value, 0) : exponentLabel(value);
}

PlotAxis niceAxis(double low, double high, int maxIntervals) {
  // A span too narrow for the doubles to count its ticks one by one (1 to 1 + 2e-16) is drawn as
  // no span at all: its tick numbers would be too large to step through.
  const double resolution = 1e-12 * std::max(std::abs(low), std::abs(high));
  if (!(high - low > resolution)) high = low + (low == 0.0 ? 1.0 : std::abs(low) * 0.1);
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
  PlotAxis axis{first * step, last * step, step, {}, false};
  for (double k = first; k <= last; k += 1.0) axis.ticks.push_back(k * step);
  return axis;
}

PlotAxis swrAxis(double most) {
  PlotAxis axis = niceAxis(1.0, std::clamp(most, 2.0, kLinearSwrTop));
  // A step that does not divide 1 (2.5, 5) leaves 1 as the first tick all the same.
  if (axis.low < 1.0) {
    axis.low = 1.0;
    std::erase_if(axis.ticks, [](double tick) { return tick <= 1.0; });
    axis.ticks.insert(axis.ticks.begin(), 1.0);
  }
  return axis;
}

PlotAxis swrAxisToFit(double most) {
  return most > kLinearSwrTop ? logarithmicAxis(most) : swrAxis(most);
}

}  // namespace peldor::output
