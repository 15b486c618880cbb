// SPDX-License-Identifier: GPL-3.0-or-later
// Tones on the clock: each call waits for the tone before it and returns while its own sounds.
#include <gtest/gtest.h>

#include "tests/support/headless_console.h"

namespace peldor {
namespace {

using testing::HeadlessConsole;
using testing::ticks;

TEST(Tones, TwentyOneTickTonesLastTwentyTicksAndTheNextStepRunsDuringTheLast) {
  HeadlessConsole h;
  Nanos afterLast{-1};
  h.run([&](Console& con) {
    for (int i = 1; i <= 20; ++i) con.playTone(i * 100, 1);
    afterLast = h.clock.now();
    con.endProgram();
  });
  ASSERT_EQ(h.tones.tones.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(h.tones.tones[i].frequencyHz, (i + 1) * 100);
    EXPECT_EQ(h.tones.tones[i].duration, ticks(1));
    EXPECT_EQ(h.tones.tones[i].start, ticks(1) * i);
  }
  // The step after the last call ran when the last tone had just begun.
  EXPECT_EQ(afterLast, ticks(1) * 19);
  // Ending the run stops the tone that still sounds.
  EXPECT_EQ(h.tones.stops.size(), 1u);
}

TEST(Tones, KeyActionsDoNotRunWhileAToneIsAwaitedButPressesAreTaken) {
  HeadlessConsole h;
  std::vector<std::string> log;
  h.keyboard.at(ticks(0.5)).press(keys::keypadUp());
  h.run([&](Console& con) {
    con.enableKeyTrap(11);
    con.setKeyAction(11, [&] { log.push_back("up at " + std::to_string(h.clock.now().count())); });
    con.playTone(440, 1);
    con.playTone(880, 1);  // waits a tick; the press comes meanwhile
    log.push_back("second tone");
    con.stepBoundary();
    con.endProgram();
  });
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "second tone");
  EXPECT_EQ(log[1], "up at " + std::to_string(ticks(1).count()));
}

TEST(Tones, DurationZeroStopsAndOutOfRangeIsAnIllegalFunctionCall) {
  HeadlessConsole h;
  h.run([&](Console& con) {
    con.playTone(500, 100);
    con.playTone(500, 0);
    con.beep();  // no tone to wait for
    EXPECT_EQ(h.clock.now(), Nanos{0});
    con.playTone(500, 65536);
  });
  EXPECT_EQ(h.tones.stops.size(), 1u);
  EXPECT_EQ(h.tones.bells.size(), 1u);
  EXPECT_NE(h.row(2).find("Illegal function call in module PELDOR   at address "),
            std::string::npos);
}

TEST(Tones, BeepWaitsForThePlayingTone) {
  HeadlessConsole h;
  h.run([&](Console& con) {
    con.playTone(500, 3);
    con.beep();
    con.endProgram();
  });
  ASSERT_EQ(h.tones.bells.size(), 1u);
  EXPECT_EQ(h.tones.bells[0], ticks(3));
}

}  // namespace
}  // namespace peldor
