// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed network across frequencies: one analysis per step (a frequency and the load there),
// and the SWR bands of the result.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/swr_band.h"
#include "circuit/types.h"

namespace peldor::circuit {

// `points` frequencies evenly from `fromMhz` to `toMhz`, both ends exact. Needs points >= 2.
std::vector<double> evenFrequencies(double fromMhz, double toMhz, int points);
// Number `i` of them (from 0), made alone.
double evenFrequency(double fromMhz, double toMhz, int points, int i);

// The sweep's storage: a default-constructed element is left for the sweep's threads to construct,
// each where it computes it, so that the first touch of a long sweep's memory (the system's
// zeroing of every page) is shared among the cores instead of falling to the calling thread
// before the arithmetic starts. Only sweep() sizes such a vector.
template <typename T>
struct ConstructedBySweep : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = ConstructedBySweep<U>;
  };
  ConstructedBySweep() = default;
  template <typename U>
  ConstructedBySweep(const ConstructedBySweep<U>&) noexcept {}
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    std::construct_at(place, std::forward<Args>(args)...);
  }
};
using SweepPoints = std::vector<Analysis, ConstructedBySweep<Analysis>>;

// `base` gives Z0, the Qs and the power; each step its frequency and load. The points are shared
// among the cores when there are many; the results are the same, in the order of the steps.
SweepPoints sweep(const Network& network, const Conditions& base,
                  std::span<const FrequencyLoad> steps);

struct SweepBands {
  std::optional<SwrEdges> swr15;
  std::optional<SwrEdges> swr2;
};

// The SWR 1.5 and 2 bands around the least SWR of a sweep in frequency order.
SweepBands sweepBands(std::span<const Analysis> points);

}  // namespace peldor::circuit
