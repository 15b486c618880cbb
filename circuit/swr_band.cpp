// SPDX-License-Identifier: GPL-3.0-or-later
// Walking out from the least SWR to the first point at or over the threshold on each side, as
// the points come: the low edge is fixed when the least is found, from the start of its run of
// points under the threshold; the high edge when the run ends.
#include "circuit/swr_band.h"

#include <cmath>

namespace peldor::circuit {

namespace {

double reflectionOf(double swr) {
  return std::isfinite(swr) ? (swr - 1) / (swr + 1) : 1.0;
}

}  // namespace

double SwrBandTracker::crossing(const Point& in, const Point& out) const {
  const double atInside = reflectionOf(in.swr);
  const double share = (reflectionOf(threshold_) - atInside) / (reflectionOf(out.swr) - atInside);
  return std::lerp(in.frequencyMhz, out.frequencyMhz, share);
}

void SwrBandTracker::add(double frequencyMhz, double swr) {
  const Point point{frequencyMhz, swr};
  if (!inside(point)) {
    runStart_.reset();
  } else if (!runStart_) {
    runStart_ = point;
    beforeRun_.reset();
    if (started_) beforeRun_ = previous_;
  }
  if (!started_ || point.swr < least_.swr) {
    least_ = point;
    edges_ = {};
    if (runStart_ && beforeRun_) edges_.lowMhz = crossing(*runStart_, *beforeRun_);
    highOpen_ = true;
  } else if (highOpen_ && !inside(point)) {
    edges_.highMhz = crossing(previous_, point);
    highOpen_ = false;
  }
  started_ = true;
  previous_ = point;
}

std::optional<SwrEdges> SwrBandTracker::band() const {
  if (!started_ || !inside(least_)) return std::nullopt;
  return edges_;
}

std::optional<SwrEdges> swrEdges(const std::vector<double>& frequencyMhz,
                                 const std::vector<double>& swr, double threshold) {
  SwrBandTracker tracker(threshold);
  for (std::size_t i = 0; i < swr.size(); ++i) tracker.add(frequencyMhz[i], swr[i]);
  return tracker.band();
}

}  // namespace peldor::circuit
