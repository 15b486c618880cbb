// SPDX-License-Identifier: GPL-3.0-or-later
// The SWR bandwidth of a sweep: where the SWR crosses a threshold on either side of the frequency
// of least SWR, interpolated between the sweep's points.
#pragma once

#include <optional>
#include <vector>

namespace peldor::circuit {

// An edge beyond the sweep (the SWR stays under the threshold to the sweep's end) has no value.
struct SwrEdges {
  std::optional<double> lowMhz;
  std::optional<double> highMhz;
};

// None when the least SWR is not below `threshold`: there is no band. Between two points the
// crossing is found on the straight line through their reflection magnitudes, (S - 1) / (S + 1),
// which stays finite where the SWR does not. Needs frequencies in increasing order.
std::optional<SwrEdges> swrEdges(const std::vector<double>& frequencyMhz,
                                 const std::vector<double>& swr, double threshold);

// The same band, found from the points one at a time in frequency order, keeping only the few
// points its edges can still depend on: for a sweep of any length.
class SwrBandTracker {
 public:
  explicit SwrBandTracker(double threshold) : threshold_(threshold) {}

  void add(double frequencyMhz, double swr);
  std::optional<SwrEdges> band() const;

  // The point of least SWR so far: the first of equals. Needs a point added.
  double leastSwr() const { return least_.swr; }
  double leastFrequencyMhz() const { return least_.frequencyMhz; }

 private:
  struct Point {
    double frequencyMhz = 0;
    double swr = 0;
  };
  bool inside(const Point& point) const { return point.swr < threshold_; }
  double crossing(const Point& in, const Point& out) const;

  double threshold_;
  bool started_ = false;
  Point previous_;
  Point least_;
  // The run of points under the threshold that the latest point is in, and the point before it.
  std::optional<Point> runStart_;
  std::optional<Point> beforeRun_;
  SwrEdges edges_;
  bool highOpen_ = false;  // the points since the least are all under the threshold
};

}  // namespace peldor::circuit
