// The fixed network across frequencies: one analysis per step (a frequency and the load there),
// and the SWR bands of the result.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/swr_band.h"
#include "circuit/types.h"

namespace peldor::circuit {

// `points` frequencies evenly from `fromMhz` to `toMhz`, both ends exact. Needs points >= 2.
std::vector<double> evenFrequencies(double fromMhz, double toMhz, int points);

// `base` gives Z0, the Qs and the power; each step its frequency and load. The points are shared
// among the cores when there are many; the results are the same, in the order of the steps.
std::vector<Analysis> sweep(const Network& network, const Conditions& base,
                            std::span<const FrequencyLoad> steps);

struct SweepBands {
  std::optional<SwrEdges> swr15;
  std::optional<SwrEdges> swr2;
};

// The SWR 1.5 and 2 bands around the least SWR of a sweep in frequency order.
SweepBands sweepBands(std::span<const Analysis> points);

}  // namespace peldor::circuit
