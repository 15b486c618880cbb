// SPDX-License-Identifier: GPL-3.0-or-later
// Whole program sessions for the benchmarks.
#include "bench/bench_session.h"

#include "app/run_peldor.h"

namespace peldor::bench {

void BenchSession::typeDesignEntry(bool timeTheTuningScreen) {
  // Not x: X and Z are trapped from start-up and would run their action at the title.
  keyboard.send("a", "title");
  keyboard.send(sent::kEnter, "entry");
  keyboard.type("50\r0\r100\r3.5\r100", "entry");
  keyboard.send(sent::kEnter, "the tuning screen", timeTheTuningScreen);
}

void BenchSession::run() {
  try {
    runPeldor(console, {PELDOR_HELP_DIR});
  } catch (const SessionOver&) {
  }
}

}  // namespace peldor::bench
