// SPDX-License-Identifier: GPL-3.0-or-later
// When bound keys run their actions: step boundaries, nesting, held-back presses, trapping rules,
// presses taken during the console's own waits, and the type-ahead buffer.
#include <gtest/gtest.h>

#include "tests/support/headless_console.h"

namespace peldor {
namespace {

using testing::HeadlessConsole;
using namespace modifier;

// Runs small programs on a headless console against scripted key presses and checks when bound
// actions start. A test queues presses that are released by boundary number, by elapsed time or by
// text on the screen, then hands run a program that binds actions and makes console calls. The
// actions append to a shared log or count their runs, and the checks after run compare that order
// with what stayed in the type-ahead buffer. Presses are queued before the run that consumes them.
constexpr int kF10 = 10;
constexpr int kUp = 11;

// GoogleTest builds a new fixture for each test, so console and log start empty; within one test
// both last across several runs.
class KeyEventsTest : public ::testing::Test {
 protected:
  // Both calls count as step boundaries, and the scripts rely on it: after one bind the next
  // boundary is number 3, after two it is number 5. The actions capture by reference, so what they
  // capture must outlive the run.
  void bind(Console& con, int key, std::function<void()> action) {
    con.enableKeyTrap(key);
    con.setKeyAction(key, std::move(action));
  }

  HeadlessConsole h;
  std::vector<std::string> log;
};

TEST_F(KeyEventsTest, AnIdlePressRunsItsActionOnceAtOnce) {
  h.keyboard.atStepBoundary(3).press(keys::keypadUp()).press(keys::keypadUp());
  h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    con.idle();
  });
  // Both presses arrived before the first boundary: they count as one.
  EXPECT_EQ(log, (std::vector<std::string>{"up"}));

  log.clear();
  // The gap lets the first action run before the second press arrives, so the two do not fold.
  h.keyboard.after(Nanos{1000}).press(keys::keypadUp()).after(Nanos{1000}).press(keys::keypadUp());
  h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"up", "up"}));
}

TEST_F(KeyEventsTest, FivePressesOfARunningKeyGiveOneMoreRun) {
  int runs = 0;
  h.keyboard.atStepBoundary(3).press(keys::keypadUp());
  // Each press waits for text printed by the first run, so all five land while Up's action is
  // still running.
  for (int i = 0; i < 5; ++i)
    h.keyboard.whenScreenShows("inside " + std::to_string(i)).press(keys::keypadUp());
  h.run([&](Console& con) {
    bind(con, kUp, [&] {
      // 0 for the first run; the later run skips the loop and goes straight to its boundary.
      const int run = runs++;
      for (int i = 0; i < 5 && run == 0; ++i) {
        con.moveCursor(1, 1);
        con.printText("inside " + std::to_string(i), false);
      }
      con.stepBoundary();
    });
    con.idle();
  });
  // One run for the opening press and one for the five folded presses.
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(h.keyboard.finished());
}

TEST_F(KeyEventsTest, AnotherKeyRunsInsideARunningActionAndItFinishesFirst) {
  h.keyboard.atStepBoundary(5)
      .press(keys::keypadUp())
      .whenScreenShows("up step 1")
      .press(keys::function(10));
  // F10 gets in between the log entries for steps 1 and 2, where Up makes just cursor and print
  // calls, so an action can be interrupted without calling stepBoundary itself.
  h.run([&](Console& con) {
    bind(con, kUp, [&] {
      log.push_back("up begins");
      for (int step = 1; step <= 3; ++step) {
        con.moveCursor(1, 1);
        con.printText("up step " + std::to_string(step), false);
        log.push_back("up step " + std::to_string(step));
      }
      con.stepBoundary();
      log.push_back("up ends");
    });
    bind(con, kF10, [&] {
      log.push_back("f10 begins");
      // Up is still on the call stack below F10, so this boundary cannot resume it; F10 has to
      // return first.
      con.stepBoundary();
      log.push_back("f10 ends");
    });
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"up begins", "up step 1", "f10 begins", "f10 ends",
                                           "up step 2", "up step 3", "up ends"}));
}

TEST_F(KeyEventsTest, OwnPressWhileRunningIsHeldBackUntilTheActionReturns) {
  h.keyboard.atStepBoundary(3)
      .press(keys::keypadUp())
      .whenScreenShows("running")
      .press(keys::keypadUp());
  int depth = 0;
  int maxDepth = 0;
  int runs = 0;
  h.run([&](Console& con) {
    bind(con, kUp, [&] {
      ++runs;
      // If the held press started at either boundary below, depth would reach 2 and maxDepth would
      // keep it.
      maxDepth = std::max(maxDepth, ++depth);
      con.moveCursor(1, 1);
      con.printText(runs == 1 ? "running" : "again  ", false);
      con.stepBoundary();
      con.stepBoundary();
      --depth;
    });
    con.idle();
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(maxDepth, 1);
}

TEST_F(KeyEventsTest, FixedKeysIgnoreModifiersAndNeverComeFromTheCursorBlock) {
  h.keyboard.after(Nanos{1})
      .press(keys::keypadUp(kShift | kCtrl | kAlt))
      .after(Nanos{1})
      .press(keys::keypadUp(kNumLock))  // keypad 8 with Num Lock fires Up
      .after(Nanos{1})
      .press(keys::up())  // the cursor block's Up is no fixed key
      .after(Nanos{1})
      .press(keys::function(10, kCtrl));
  h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    bind(con, kF10, [&] { log.push_back("f10"); });
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"up", "up", "f10"}));
  // Four presses, three actions: the cursor block's Up is left over and goes to the buffer.
  EXPECT_EQ(h.console.typeAheadSize(), 1u);
}

TEST_F(KeyEventsTest, UserKeysMatchTheWholeModifierByte) {
  const std::vector<KeyPress> presses = {
      keys::typed('z'),             // fires
      keys::typed('Z'),             // Shift: typed key
      keys::typed('z', kCapsLock),  // Caps Lock: typed key
      keys::typed('z', kNumLock),   // Num Lock: typed key
      keys::end(),                  // cursor-block End fires key 22
      keys::keypadEnd(),            // keypad End fires key 16
      keys::keypadEnd(kNumLock),    // keypad 1: typed key
      keys::escape(kCapsLock),      // typed key
  };
  // The gaps keep the presses apart, so the log shows them in their order here.
  for (const KeyPress& p : presses) h.keyboard.after(Nanos{1}).press(p);
  h.run([&](Console& con) {
    con.defineUserKey(23, 0x00, 0x2C);
    // The two End keys share scan code 0x4F; the 0x80 in the modifier byte tells the cursor
    // block's from the keypad's.
    con.defineUserKey(22, 0x80, 0x4F);
    con.defineUserKey(16, 0x00, 0x4F);
    con.defineUserKey(15, 0x00, 0x01);
    bind(con, 23, [&] { log.push_back("z"); });
    bind(con, 22, [&] { log.push_back("end block"); });
    bind(con, 16, [&] { log.push_back("end keypad"); });
    bind(con, 15, [&] { log.push_back("esc"); });
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"z", "end block", "end keypad"}));
  // Eight presses less the three that fired: the two shifted or Caps Lock letters, the Num Lock
  // letter, keypad 1 and Esc.
  EXPECT_EQ(h.console.typeAheadSize(), 5u);
}

TEST_F(KeyEventsTest, APressBeforeTheActionIsAttachedRunsAfterTheAttachment) {
  h.keyboard.atStepBoundary(2).press(keys::keypadUp());
  h.run([&](Console& con) {
    con.enableKeyTrap(kUp);
    // Enabling the trap was boundary 1, so Up arrives at this one, trapped but with no action. It
    // must survive this boundary and the next.
    con.stepBoundary();
    con.stepBoundary();
    log.push_back("attaching");
    con.setKeyAction(kUp, [&] { log.push_back("up"); });
    con.stepBoundary();
    log.push_back("after");
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"attaching", "up", "after"}));
}

TEST_F(KeyEventsTest, QueuedActionsStartOnePerBoundaryInPressOrder) {
  h.keyboard.atStepBoundary(5).press(keys::function(10)).press(keys::keypadUp());
  h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    bind(con, kF10, [&] { log.push_back("f10"); });
    // The four calls in the two binds are boundaries 1 to 4, so both presses arrive here. F10 was
    // pressed first and starts now; Up waits for the next boundary.
    con.stepBoundary();
    log.push_back("step");
    con.stepBoundary();
    log.push_back("step");
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"f10", "step", "up", "step"}));
}

TEST_F(KeyEventsTest, PressesDuringAPromptRunOnlyAfterItReturns) {
  // Up comes between the two digits, so the answer 12 also shows that a bound key leaves the typed
  // line alone.
  h.keyboard.whenScreenShows("? ").type("1").press(keys::keypadUp()).type("2\r");
  h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    const float value = con.promptNumber("? ");
    log.push_back("got " + std::to_string(static_cast<int>(value)));
    con.stepBoundary();
    con.idle();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"got 12", "up"}));
}

TEST_F(KeyEventsTest, TypeAheadIsBoundedAndRingsWhenFull) {
  // No key is bound and nothing reads the buffer, so 64 of the 100 presses are kept and 36 find it
  // full.
  for (int i = 0; i < 100; ++i) h.keyboard.press(keys::typed('a'));
  h.run([&](Console& con) { con.idle(); });
  EXPECT_EQ(h.console.typeAheadSize(), 64u);
  EXPECT_FALSE(h.tones.bells.empty());
}

TEST_F(KeyEventsTest, ReadKeyNoWaitGivesCharactersAndScanCodes) {
  h.keyboard.press(keys::typed('q')).press(keys::function(2)).press(keys::enter());
  std::vector<std::string> read;
  h.run([&](Console& con) {
    for (int i = 0; i < 4; ++i) read.push_back(con.readKeyNoWait());
    con.endProgram();
  });
  // The braces build a two-character string, NUL and then scan code 60 for F2; a plain literal
  // starting with NUL would give an empty string. The fourth read finds no key.
  EXPECT_EQ(read, (std::vector<std::string>{"q", std::string{'\0', 60}, "\r", ""}));
}

TEST_F(KeyEventsTest, AWaitLoopOnReadKeyNoWaitRunsActionsAndBlocksWhenNothingComes) {
  h.keyboard.after(Nanos{5}).press(keys::keypadUp()).after(Nanos{5}).press(keys::typed('k'));
  std::string key;
  h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    do {
      con.stepBoundary();
      key = con.readKeyNoWait();
    } while (key.empty());
    con.endProgram();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"up"}));
  EXPECT_EQ(key, "k");
  // The loop slept until each press instead of spinning.
  EXPECT_LT(h.console.stepBoundaryCount(), 20u);
}

TEST_F(KeyEventsTest, ANewRunDropsBindingsButKeepsTypeAhead) {
  h.keyboard.press(keys::typed('a'));
  auto outcome = h.run([&](Console& con) {
    bind(con, kUp, [&] { log.push_back("up"); });
    con.stepBoundary();
    con.startAfresh("peldor");
  });
  EXPECT_EQ(outcome, RunOutcome::Restarted);
  // Up's binding went with the first run, so this press is buffered behind the "a" and the log
  // stays empty.
  h.keyboard.press(keys::keypadUp());
  h.run([&](Console& con) {
    con.stepBoundary();
    con.idle();
  });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(h.console.typeAheadSize(), 2u);  // the "a" and the unbound Up
}

}  // namespace
}  // namespace peldor
