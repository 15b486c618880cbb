// SPDX-License-Identifier: GPL-3.0-or-later
// Walking out from the least SWR to the first point at or over the threshold on each side.
#include "circuit/swr_band.h"

#include <algorithm>
#include <cmath>

namespace peldor::circuit {

namespace {

double reflectionOf(double swr) {
  return std::isfinite(swr) ? (swr - 1) / (swr + 1) : 1.0;
}

// The frequency between points `inside` (under the threshold) and `outside` (not under it).
double crossing(const std::vector<double>& frequencyMhz, const std::vector<double>& swr,
                std::size_t inside, std::size_t outside, double threshold) {
  const double atInside = reflectionOf(swr[inside]);
  const double share =
      (reflectionOf(threshold) - atInside) / (reflectionOf(swr[outside]) - atInside);
  return std::lerp(frequencyMhz[inside], frequencyMhz[outside], share);
}

}  // namespace

std::optional<SwrEdges> swrEdges(const std::vector<double>& frequencyMhz,
                                 const std::vector<double>& swr, double threshold) {
  if (swr.empty()) return std::nullopt;
  const std::size_t least =
      static_cast<std::size_t>(std::min_element(swr.begin(), swr.end()) - swr.begin());
  if (!(swr[least] < threshold)) return std::nullopt;
  SwrEdges edges;
  std::size_t low = least;
  while (low > 0 && swr[low - 1] < threshold) --low;
  if (low > 0) edges.lowMhz = crossing(frequencyMhz, swr, low, low - 1, threshold);
  std::size_t high = least;
  while (high + 1 < swr.size() && swr[high + 1] < threshold) ++high;
  if (high + 1 < swr.size()) edges.highMhz = crossing(frequencyMhz, swr, high, high + 1, threshold);
  return edges;
}

}  // namespace peldor::circuit
