// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's many-point commands in process (Google Benchmark): a sweep of 100,000 points
// with its SWR bands, and the coverage of 10,000 loads on 1 to all threads. The figures go to
// bench/README.md; nothing here is a test.
#include <benchmark/benchmark.h>

#include <thread>

#include "circuit/coverage.h"
#include "circuit/station.h"
#include "circuit/sweep.h"
#include "loads/generated_loads.h"

namespace {

using namespace peldor;

void BM_Sweep100000Points(benchmark::State& state) {
  const circuit::Network network{459.2, 1000, 2.13};
  circuit::Conditions base;
  base.q = {100, 1000};
  std::vector<circuit::FrequencyLoad> steps;
  for (const double f : circuit::evenFrequencies(3.0, 4.5, 100'000))
    steps.push_back({f, {25, -30}});
  for (auto _ : state) {
    const circuit::SweepPoints points = circuit::sweep(network, base, steps);
    benchmark::DoNotOptimize(circuit::sweepBands(points));
  }
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_Sweep100000Points)->Unit(benchmark::kMillisecond);

// The same sweep with the load an antenna at the end of 30 m of RG-213: the line turns it at each
// frequency, and each point gets its line and station figures.
void BM_Sweep100000PointsThroughALine(benchmark::State& state) {
  const circuit::Network network{459.2, 1000, 2.13};
  circuit::Conditions base;
  base.q = {100, 1000};
  const circuit::FeedLineSpec line{{50, 0.66, 0.5565, 0.00611}, 30};
  std::vector<circuit::FrequencyLoad> antennas;
  for (const double f : circuit::evenFrequencies(3.0, 4.5, 100'000))
    antennas.push_back({f, {25, -30}});
  for (auto _ : state) {
    const circuit::StationSweep swept = circuit::sweepThroughLine(network, base, line, antennas);
    benchmark::DoNotOptimize(circuit::sweepBands(swept.points));
  }
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_Sweep100000PointsThroughALine)->Unit(benchmark::kMillisecond);

// 10,000 loads on the SWR 10 circle at 3.5 MHz, for two 500 pF capacitors and a 10 µH coil:
// all of them match.
void BM_Coverage10000Loads(benchmark::State& state) {
  std::vector<circuit::FrequencyLoad> loads;
  for (const loads::LoadPoint& load : loads::swrCircleLoads(3.5, 50, 10, 10'000)) {
    loads.push_back({load.frequencyMhz, load.impedanceOhm});
  }
  circuit::Conditions base;
  base.q.coil = 100;
  const circuit::Tuner tuner{{5, 500}, {5, 500}, {0.1, 10}, {}};
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        circuit::tuneEach(base, loads, tuner, circuit::Objective::LeastLoss, {threads, nullptr}));
  }
  state.SetItemsProcessed(state.iterations() * 10'000);
}

void threadCounts(benchmark::internal::Benchmark* bench) {
  const long cores = std::max(1u, std::thread::hardware_concurrency());
  for (long threads = 1; threads < cores; threads *= 2) bench->Arg(threads);
  bench->Arg(cores);
}
BENCHMARK(BM_Coverage10000Loads)
    ->Apply(threadCounts)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
