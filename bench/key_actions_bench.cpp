// SPDX-License-Identifier: GPL-3.0-or-later
// Key actions timed from the bytes the terminal sends to the last byte rendered for the terminal:
// an Up arrow on the tuning screen of the design path, a whole F10 report (its tone waits pass
// at once on the virtual clock) and F1's first help page. Each iteration times one key; the
// bytes and updates it rendered are counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/bench_session.h"

namespace peldor::bench {
namespace {

double seconds(std::chrono::nanoseconds time) {
  return std::chrono::duration<double>(time).count();
}

// What the timed keys rendered, summed over the iterations.
struct Rendered {
  std::uint64_t bytes = 0;
  std::uint64_t updates = 0;
  std::uint64_t bytesBefore = 0;
  std::uint64_t updatesBefore = 0;

  void start(const RenderingDisplay& display) {
    bytesBefore = display.bytesWritten;
    updatesBefore = display.updates;
  }
  void stop(const RenderingDisplay& display) {
    bytes += display.bytesWritten - bytesBefore;
    updates += display.updates - updatesBefore;
  }
  void report(benchmark::State& state) const {
    using benchmark::Counter;
    state.counters["bytes"] = Counter(static_cast<double>(bytes), Counter::kAvgIterations);
    state.counters["updates"] = Counter(static_cast<double>(updates), Counter::kAvgIterations);
  }
};

// Up arrows in one session: each timed Up starts from the designed tuning screen, and an untimed
// Down after it takes C1 back, so that every iteration sees the same figures.
void BM_UpArrowOnTuningScreen(benchmark::State& state) {
  BenchSession session;
  session.typeDesignEntry();
  Rendered rendered;
  bool paused = false;
  session.keyboard.onKeySent = [&](const std::string&, bool timed) {
    if (timed) rendered.start(session.display);
  };
  session.keyboard.onTimedDone = [&](std::chrono::nanoseconds took) {
    state.SetIterationTime(seconds(took));
    rendered.stop(session.display);
    state.PauseTiming();
    paused = true;
  };
  session.keyboard.onInputUsedUp = [&](TerminalKeyboard& keyboard) {
    if (paused) state.ResumeTiming();
    paused = false;
    if (!state.KeepRunning()) return;
    keyboard.send(sent::kUp, "Up arrow", true);
    keyboard.send(sent::kDown, "Down arrow");
  };
  session.run();
  rendered.report(state);
}

// A key pressed on a freshly drawn tuning screen: each iteration is a new session of the design
// path (not timed) and then the one timed key.
void timeKeyOnFreshTuningScreen(benchmark::State& state, std::string_view key) {
  Rendered rendered;
  for (auto _ : state) {
    state.PauseTiming();
    {
      BenchSession session;
      session.typeDesignEntry();
      session.keyboard.send(key, "timed", true);
      session.keyboard.onKeySent = [&](const std::string&, bool timed) {
        if (!timed) return;
        state.ResumeTiming();
        rendered.start(session.display);
      };
      session.keyboard.onTimedDone = [&](std::chrono::nanoseconds took) {
        state.SetIterationTime(seconds(took));
        rendered.stop(session.display);
        state.PauseTiming();
      };
      session.run();
    }
    state.ResumeTiming();
  }
  rendered.report(state);
}

void BM_F10Report(benchmark::State& state) {
  timeKeyOnFreshTuningScreen(state, sent::kF10);
}

void BM_F1HelpPage(benchmark::State& state) {
  timeKeyOnFreshTuningScreen(state, sent::kF1);
}

BENCHMARK(BM_UpArrowOnTuningScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_F10Report)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_F1HelpPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace peldor::bench

BENCHMARK_MAIN();
