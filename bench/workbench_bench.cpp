// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's speed: one analysis in process, one tune per load (continuous ranges, and a
// tapped coil), the nearest setting when nothing matches, and the whole `peldor analyse`
// process from spawn to exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "circuit/analysis.h"
#include "circuit/station.h"
#include "circuit/tune.h"

extern char** environ;

namespace peldor::circuit {
namespace {

struct BenchLoad {
  const char* name;
  double frequencyMhz;
  Complex load;
};

// Loads across the bands: low and high resistances, both signs of reactance, short and long
// wires; the first needs two branches over part of the coil's range.
const BenchLoad kLoads[] = {
    {"28MHz_200+j300", 28, {200, 300}},     {"3.6MHz_25-j30", 3.6, {25, -30}},
    {"1.85MHz_12.5+j80", 1.85, {12.5, 80}}, {"7.1MHz_600-j400", 7.1, {600, -400}},
    {"14.2MHz_50", 14.2, {50, 0}},          {"21.2MHz_1500+j700", 21.2, {1500, 700}},
};

const Tuner kTypical{{20, 400}, {20, 400}, {0.2, 28}, {}, kLossless};
const Tuner kTapped{{20, 400}, {20, 400}, {}, {0.5, 1, 2, 3, 5, 8, 12, 18, 24}, kLossless};

Conditions conditionsFor(const BenchLoad& load) {
  return {load.frequencyMhz, load.load, 50, {150, 1000}, 400};
}

void analyseOneNetwork(benchmark::State& state) {
  const Conditions conditions{3.573, {25, -30}, 50, {100, 1000}, 1000};
  Network network{76, 120, 2.2};
  for (auto _ : state) {
    benchmark::DoNotOptimize(network);
    benchmark::DoNotOptimize(analyse(network, conditions));
  }
}
BENCHMARK(analyseOneNetwork);

// The same network and antenna at the far end of 20 m of window line: the line's input for the
// tuner, the analysis, then the line and the station's budget at the power the tuner delivers.
void analyseThroughALine(benchmark::State& state) {
  const FeedLineSpec line{{450, 0.91, 0.1198, 0}, 20};
  const Complex antenna{25, -30};
  Network network{76, 120, 2.2};
  for (auto _ : state) {
    benchmark::DoNotOptimize(network);
    Conditions conditions{3.573, loadAtTuner(line, 3.573, antenna), 50, {100, 1000}, 1000};
    const Analysis tuner = analyse(network, conditions);
    benchmark::DoNotOptimize(stationResult(line, antenna, tuner));
  }
}
BENCHMARK(analyseThroughALine);

void tuneContinuous(benchmark::State& state) {
  const BenchLoad& load = kLoads[state.range(0)];
  const Conditions conditions = conditionsFor(load);
  for (auto _ : state) benchmark::DoNotOptimize(tune(conditions, kTypical, Objective::LeastLoss));
  state.SetLabel(load.name);
}
BENCHMARK(tuneContinuous)->DenseRange(0, std::size(kLoads) - 1)->Unit(benchmark::kMicrosecond);

void tuneLeastInductance(benchmark::State& state) {
  const BenchLoad& load = kLoads[state.range(0)];
  const Conditions conditions = conditionsFor(load);
  for (auto _ : state)
    benchmark::DoNotOptimize(tune(conditions, kTypical, Objective::LeastInductance));
  state.SetLabel(load.name);
}
BENCHMARK(tuneLeastInductance)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A voltage limit halfway between the least capacitor voltage of any match and that of the
// unlimited optimum, so that it binds: the candidates on the limit are searched for too.
void tuneVoltageLimited(benchmark::State& state) {
  const BenchLoad& load = kLoads[state.range(0)];
  const Conditions conditions = conditionsFor(load);
  const auto peak = [](const Analysis& a) { return std::max(a.c1.vPeakV, a.c2.vPeakV); };
  const double optimum = peak(tune(conditions, kTypical, Objective::LeastLoss).analysis);
  Tuner lowest = kTypical;
  lowest.vMaxPeakV = 0;
  const double least = peak(tune(conditions, lowest, Objective::LeastLoss).analysis);
  Tuner limited = kTypical;
  limited.vMaxPeakV = 0.5 * (least + optimum);
  for (auto _ : state) benchmark::DoNotOptimize(tune(conditions, limited, Objective::LeastLoss));
  state.SetLabel(load.name);
}
BENCHMARK(tuneVoltageLimited)->DenseRange(0, std::size(kLoads) - 1)->Unit(benchmark::kMicrosecond);

void tuneTapped(benchmark::State& state) {
  const Conditions conditions = conditionsFor(kLoads[1]);
  for (auto _ : state) benchmark::DoNotOptimize(tune(conditions, kTapped, Objective::LeastLoss));
}
BENCHMARK(tuneTapped)->Unit(benchmark::kMicrosecond);

// Any setting within SWR 1.5 good enough: the search over L and C2 of the best within it.
void tuneWithinSwr(benchmark::State& state) {
  const BenchLoad& load = kLoads[state.range(0)];
  const Conditions conditions = conditionsFor(load);
  Tuner within = kTypical;
  within.swrMax = 1.5;
  for (auto _ : state) benchmark::DoNotOptimize(tune(conditions, within, Objective::LeastLoss));
  state.SetLabel(load.name);
}
BENCHMARK(tuneWithinSwr)->DenseRange(0, std::size(kLoads) - 1)->Unit(benchmark::kMicrosecond);

// Within SWR 1.5 and under a voltage limit halfway between the least capacitor voltage of any
// setting within the SWR and that of the best without a limit, so that it binds.
void tuneWithinSwrVoltageLimited(benchmark::State& state) {
  const BenchLoad& load = kLoads[state.range(0)];
  const Conditions conditions = conditionsFor(load);
  const auto peak = [](const Analysis& a) { return std::max(a.c1.vPeakV, a.c2.vPeakV); };
  Tuner within = kTypical;
  within.swrMax = 1.5;
  const double optimum = peak(tune(conditions, within, Objective::LeastLoss).analysis);
  Tuner lowest = within;
  lowest.vMaxPeakV = 0;
  const double least = peak(tune(conditions, lowest, Objective::LeastLoss).analysis);
  within.vMaxPeakV = 0.5 * (least + optimum);
  for (auto _ : state) benchmark::DoNotOptimize(tune(conditions, within, Objective::LeastLoss));
  state.SetLabel(load.name);
}
BENCHMARK(tuneWithinSwrVoltageLimited)
    ->DenseRange(0, std::size(kLoads) - 1)
    ->Unit(benchmark::kMicrosecond);

void tuneWithoutMatch(benchmark::State& state) {
  const Conditions conditions = conditionsFor(kLoads[1]);
  const Tuner small{{20, 30}, {20, 60}, {0.1, 0.5}, {}, kLossless};
  for (auto _ : state) benchmark::DoNotOptimize(tune(conditions, small, Objective::LeastLoss));
}
BENCHMARK(tuneWithoutMatch)->Unit(benchmark::kMicrosecond);

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A program spawned with its output to /dev/null, until it has exited with status 0; the
// counter child_cpu_ms is the user and system time the program itself took.
void spawnUntilExit(benchmark::State& state, std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const double cpuBefore = childCpuSeconds();
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["child_cpu_ms"] = benchmark::Counter(1e3 * (childCpuSeconds() - cpuBefore) /
                                                      static_cast<double>(state.iterations()));
}

void analyseProcess(benchmark::State& state) {
  spawnUntilExit(state, {PELDOR_BINARY, "analyse", "--freq", "3.573", "--c1", "76", "--c2", "120",
                         "--l", "2.2", "--load", "25-j30", "--power", "1000"});
}
BENCHMARK(analyseProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

void analyseProcessThroughALine(benchmark::State& state) {
  spawnUntilExit(state,
                 {PELDOR_BINARY, "analyse", "--freq", "3.573", "--c1", "76", "--c2", "120", "--l",
                  "2.2", "--load", "25-j30", "--power", "1000", "--line", "window-450:20"});
}
BENCHMARK(analyseProcessThroughALine)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: the cost of spawning any program and waiting for it.
void trueProcess(benchmark::State& state) {
  spawnUntilExit(state, {"/bin/true"});
}
BENCHMARK(trueProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace peldor::circuit

BENCHMARK_MAIN();
