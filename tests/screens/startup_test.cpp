// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the run's ends: ESC, END back to a fresh title, and bound keys at the title wait.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/run_peldor.h"
#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

constexpr const char* kDesignEntry = "a\r50\r0\r100\r\r\r";

// Up on a record of zeros: C1 becomes 1 pF, and with omega 0 the results have no finite
// value. The fields land on the title box, which keeps waiting.
std::vector<std::string> titleAfterUpOnZeros() {
  return {
      "",
      "",
      "",
      "",
      "      ╔════════════════════════════════════════════════════════════╗",
      "      ║          1.0 LDOR, version 1.50, 5 January 1996            ║",
      "      ║ PELDOR   0.0 s, balances high-pass TEE matching sections   ║",
      "      ║ for transmatch use, determines power dissipated for coils  ║",
      "      ║ of fini%NaN                                                ║",
      "      ║                                                            ║",
      "      ║    Wri%NaN           amateurs; free to use and to share.   ║",
      "      ║   You %NaN                                                 ║",
      "      ║        1. Let PELDOR design a transmatch for you           ║",
      "      ║           to investigate, or                               ║",
      "      ║        2. Enter your own transmatch values.                ║",
      "      ║                                                            ║",
      "      ║        Press any key to proceed.                           ║",
      "      ║        Press <f1> any time for more detailed help.         ║",
      "      ╚════════════════════════════════════════════════════════════╝",
  };
}

TEST(StartUp, AnArrowAtTheTitleRunsItsActionAndTheWaitGoesOn) {
  HeadlessConsole h;
  h.keyboard.at(Nanos{1}).press(keys::keypadUp());
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(screenIs(h.rows(), titleAfterUpOnZeros()));

  // The next typed key ends the wait as usual.
  HeadlessConsole then;
  then.keyboard.at(Nanos{1}).press(keys::keypadUp());
  then.keyboard.after(Nanos{1}).type("a");
  EXPECT_EQ(runProgram(then), std::nullopt);
  EXPECT_EQ(then.row(5), "      ║ Shall I DESIGN the tee section for you?  (y or n)      ║");
}

// Both End keys start the program afresh: the title again, and a record of zeros, so that Up
// there gives 1 pF rather than the designed C1 plus one.
TEST(StartUp, EndRestartsAtTheTitleWithAZeroedNetwork) {
  for (const KeyPress& end : {keys::keypadEnd(), keys::end()}) {
    HeadlessConsole h;
    h.keyboard.type(kDesignEntry);
    h.keyboard.at(Nanos{1}).press(keys::function(3));
    h.keyboard.after(Nanos{1}).press(end);
    h.keyboard.after(Nanos{1}).press(keys::keypadUp());
    EXPECT_EQ(runProgram(h), std::nullopt);
    EXPECT_TRUE(screenIs(h.rows(), titleAfterUpOnZeros()));
  }
}

TEST(StartUp, EscEndsTheRunWithStatus0AndLeavesTheScreen) {
  HeadlessConsole h;
  h.keyboard.type(kDesignEntry);
  h.keyboard.at(Nanos{1}).press(keys::escape());
  EXPECT_EQ(runProgram(h), 0);
  EXPECT_EQ(h.row(6), "      ║  C1 =  909.5 pF                    ║  ║ Frequency =  3.50  MHz ║");
  EXPECT_EQ(h.row(12), "      ║  Xin =   -0.99010                  ║  ║                       ║");

  HeadlessConsole atTitle;
  atTitle.keyboard.at(Nanos{1}).press(keys::escape());
  EXPECT_EQ(runProgram(atTitle), 0);
  EXPECT_TRUE(screenIs(atTitle.rows(), titleScreen()));
}

// Pressed while a line is typed, ESC acts once the prompt has returned, before the next one.
TEST(StartUp, EscDuringAPromptEndsTheRunWhenThePromptReturns) {
  HeadlessConsole h;
  h.keyboard.type("an\r100\r");
  h.keyboard.at(Nanos{1}).press(keys::escape());
  h.keyboard.after(Nanos{1}).type("\r");
  EXPECT_EQ(runProgram(h), 0);
  EXPECT_EQ(h.row(6), "    ║ Start value, output cap? (pf)                         ║");
  EXPECT_EQ(h.row(7), "    ║                                                       ║");
}

TEST(StartUp, HelpIsLookedForBesideTheExecutableThenInTheDataDirectories) {
  const std::vector<std::string> directories = installedHelpDirectories();
  ASSERT_EQ(directories.size(), 3u);
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(std::filesystem::path(directories[0]), bin);
  EXPECT_EQ(std::filesystem::path(directories[1]), bin.parent_path() / "share" / "peldor");
  EXPECT_EQ(std::filesystem::path(directories[2]), std::filesystem::path(PELDOR_DATA_DIR));
}

}  // namespace
}  // namespace peldor::testing
