// SPDX-License-Identifier: GPL-3.0-or-later
// Axes that people read: ticks at 1, 2, 2.5 or 5 times a power of ten, the ends rounded outward to
// a tick, labels with as many decimals as the step needs.
#pragma once

#include <string>
#include <vector>

namespace peldor::output {

struct PlotAxis {
  double low;
  double high;
  double step;
  std::vector<double> ticks;  // from low to high, both included

  // Where `value` falls along the axis: 0 at low, 1 at high.
  double fraction(double value) const { return (value - low) / (high - low); }
  std::string label(double value) const;
};

// An axis covering [low, high] with at most `maxIntervals` steps between ticks.
PlotAxis niceAxis(double low, double high, int maxIntervals = 8);

// The SWR axis for a largest SWR of `most`: from 1, to at least 2 so that the 1.5 and 2 lines are
// always on it, and to at most 10, past which a curve says no more than "far off".
PlotAxis swrAxis(double most);

}  // namespace peldor::output
