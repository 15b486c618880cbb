// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep and its bands. A long sweep shares its points among the cores in chunks large enough
// that a short one stays on the calling thread.
#include "circuit/sweep.h"

#include <cmath>
#include <memory>

#include "circuit/analysis.h"
#include "circuit/parallel_indices.h"

namespace peldor::circuit {

namespace {

constexpr std::size_t kPointsPerChunk = 4096;

}  // namespace

std::vector<double> evenFrequencies(double fromMhz, double toMhz, int points) {
  std::vector<double> frequencies(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i)
    frequencies[static_cast<std::size_t>(i)] = evenFrequency(fromMhz, toMhz, points, i);
  return frequencies;
}

double evenFrequency(double fromMhz, double toMhz, int points, int i) {
  return std::lerp(fromMhz, toMhz, static_cast<double>(i) / (points - 1));
}

SweepPoints sweep(const Network& network, const Conditions& base,
                  std::span<const FrequencyLoad> steps) {
  SweepPoints points(steps.size());  // storage only: each point is constructed below
  forEachIndex(steps.size(), 0, kPointsPerChunk, [&](std::size_t i) {
    Conditions conditions = base;
    conditions.frequencyMhz = steps[i].frequencyMhz;
    conditions.loadOhm = steps[i].loadOhm;
    std::construct_at(&points[i], analyse(network, conditions));
  });
  return points;
}

SweepBands sweepBands(std::span<const Analysis> points) {
  std::vector<double> frequencies;
  std::vector<double> swrs;
  frequencies.reserve(points.size());
  swrs.reserve(points.size());
  for (const Analysis& point : points) {
    frequencies.push_back(point.conditions.frequencyMhz);
    swrs.push_back(point.swr);
  }
  return {swrEdges(frequencies, swrs, 1.5), swrEdges(frequencies, swrs, 2.0)};
}

}  // namespace peldor::circuit
