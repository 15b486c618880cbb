// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed scripted session for callgrind, whose instruction counts repeat from run to run.
// "up N": the design path, then N Up arrows (each followed by a Down that takes C1 back);
// "f10 N" and "help N": N sessions of the design path, each ending with one F10 or one F1;
// "screen N": N sessions of the design path, the last Enter (design and the whole tuning screen)
// timed.
// The instructions of the timed keys alone are collected: run it under
//   valgrind --tool=callgrind --collect-atstart=no peldor_instruction_session up 100
// "session": the design path, Up, Down, F10, F1 and Space, collected whole (--collect-atstart=yes).
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/bench_session.h"

namespace peldor::bench {
namespace {

// Collection is switched on while a timed key is handled, from its bytes to the next wait.
void collectTimedKeys(BenchSession& session) {
  session.keyboard.onKeySent = [](const std::string&, bool timed) {
    if (timed) CALLGRIND_TOGGLE_COLLECT;
  };
  session.keyboard.onTimedDone = [](std::chrono::nanoseconds) { CALLGRIND_TOGGLE_COLLECT; };
}

void upArrows(int count) {
  BenchSession session;
  session.typeDesignEntry();
  for (int i = 0; i < count; ++i) {
    session.keyboard.send(sent::kUp, "Up arrow", true);
    session.keyboard.send(sent::kDown, "Down arrow");
  }
  collectTimedKeys(session);
  session.run();
}

void keyOnFreshTuningScreen(std::string_view key, int count) {
  for (int i = 0; i < count; ++i) {
    BenchSession session;
    session.typeDesignEntry();
    session.keyboard.send(key, "timed", true);
    collectTimedKeys(session);
    session.run();
  }
}

void tuningScreens(int count) {
  for (int i = 0; i < count; ++i) {
    BenchSession session;
    session.typeDesignEntry(true);
    collectTimedKeys(session);
    session.run();
  }
}

void wholeSession() {
  BenchSession session;
  session.typeDesignEntry();
  session.keyboard.send(sent::kUp, "Up arrow");
  session.keyboard.send(sent::kDown, "Down arrow");
  session.keyboard.send(sent::kF10, "F10");
  session.keyboard.send(sent::kF1, "F1");
  session.keyboard.send(" ", "Space");
  session.run();
}

}  // namespace
}  // namespace peldor::bench

int main(int argc, char** argv) {
  using namespace peldor::bench;
  const std::string mode = argc > 1 ? argv[1] : "";
  const int count = argc > 2 ? std::atoi(argv[2]) : 1;
  if (mode == "up") {
    upArrows(count);
  } else if (mode == "f10") {
    keyOnFreshTuningScreen(sent::kF10, count);
  } else if (mode == "help") {
    keyOnFreshTuningScreen(sent::kF1, count);
  } else if (mode == "screen") {
    tuningScreens(count);
  } else if (mode == "session") {
    wholeSession();
  } else {
    std::fprintf(stderr, "usage: %s up|f10|help|screen|session [count]\n", argv[0]);
    return 2;
  }
  return 0;
}
