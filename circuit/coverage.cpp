// SPDX-License-Identifier: GPL-3.0-or-later
// Coverage, one load at a time from the pool: loads cost very different times (one that cannot
// be matched searches longest).
#include "circuit/coverage.h"

#include "circuit/parallel_indices.h"

namespace peldor::circuit {

std::vector<TuneResult> tuneEach(const Conditions& base, std::span<const FrequencyLoad> loads,
                                 const Tuner& tuner, Objective objective, CoverageRun run) {
  std::vector<TuneResult> results(loads.size());
  forEachIndex(loads.size(), run.threads, 1, [&](std::size_t i) {
    Conditions conditions = base;
    conditions.frequencyMhz = loads[i].frequencyMhz;
    conditions.loadOhm = loads[i].loadOhm;
    results[i] = tune(conditions, tuner, objective);
    if (run.done == nullptr) return;
    const std::size_t done = ++*run.done;
    if (run.afterEach != nullptr) run.afterEach(done, loads.size());
  });
  return results;
}

}  // namespace peldor::circuit
