// A plain pool of standard threads that take the next load from one shared counter: loads cost
// very different times (a load near the edge of the ranges searches longer), and taking one at
// a time keeps every thread busy to the end.
#include "circuit/coverage.h"

#include <algorithm>
#include <thread>

namespace peldor::circuit {

std::vector<TuneResult> tuneEach(const Conditions& base, std::span<const FrequencyLoad> loads,
                                 const Tuner& tuner, Objective objective, CoverageRun run) {
  std::vector<TuneResult> results(loads.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    Conditions conditions = base;
    for (std::size_t i = next++; i < loads.size(); i = next++) {
      conditions.frequencyMhz = loads[i].frequencyMhz;
      conditions.loadOhm = loads[i].loadOhm;
      results[i] = tune(conditions, tuner, objective);
      if (run.done != nullptr) ++*run.done;
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t wanted = run.threads == 0 ? cores : run.threads;
  const std::size_t count = std::clamp<std::size_t>(loads.size(), 1, wanted);
  std::vector<std::jthread> pool;
  pool.reserve(count - 1);
  for (std::size_t t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  return results;
}

}  // namespace peldor::circuit
