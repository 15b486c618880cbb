// SPDX-License-Identifier: GPL-3.0-or-later
// A tuner against many loads: the tuner search for each, on every core, the results in the
// order of the loads. The loads are independent, and the search is a pure function, so the
// answers do not depend on the number of threads.
#pragma once

#include <atomic>
#include <span>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/tune.h"

namespace peldor::circuit {

struct CoverageRun {
  unsigned threads = 0;                      // 0: one per core
  std::atomic<std::size_t>* done = nullptr;  // when given, counts the loads finished
  // when given with `done`, called with the count and the total after each load, on the thread
  // that finished it
  void (*afterEach)(std::size_t done, std::size_t total) = nullptr;
};

// `base` gives Z0, the Qs and the power; each load its frequency and impedance.
std::vector<TuneResult> tuneEach(const Conditions& base, std::span<const FrequencyLoad> loads,
                                 const Tuner& tuner, Objective objective, CoverageRun run = {});

}  // namespace peldor::circuit
