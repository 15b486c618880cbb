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

}  // namespace peldor::circuit
