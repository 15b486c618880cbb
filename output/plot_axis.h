// SPDX-License-Identifier: GPL-3.0-or-later
// Axes that people read: ticks at 1, 2, 2.5 or 5 times a power of ten, the ends rounded outward to
// a tick, labels with as many decimals as the step needs; and the logarithmic SWR axis of a sweep
// that stays far from a match.
#pragma once

#include <string>
#include <vector>

namespace peldor::output {

struct PlotAxis {
  double low;
  double high;
  double step;                // between ticks; unused on a logarithmic axis
  std::vector<double> ticks;  // from low to high, both included
  bool logarithmic;           // ticks evenly spaced in log10 of the value, low > 0

  // Where `value` falls along the axis: 0 at low, 1 at high.
  double fraction(double value) const;
  std::string label(double value) const;
};

// An axis covering [low, high] with at most `maxIntervals` steps between ticks.
PlotAxis niceAxis(double low, double high, int maxIntervals = 8);

// The linear SWR axis for a largest SWR of `most`: from 1, to at least 2 so that the 1.5 and 2
// lines are always on it, and to at most 10.
PlotAxis swrAxis(double most);

// The SWR axis of the sweep plot, which reaches every finite SWR: swrAxis while `most` is at most
// 10; past that, logarithmic from 1 to a round value at or above `most`, so that the 1.5 and 2
// lines stay readable beside a curve in the hundreds.
PlotAxis swrAxisToFit(double most);

}  // namespace peldor::output
