// SPDX-License-Identifier: GPL-3.0-or-later
// A soak of random key presses over every state of the program: the title wait, the design
// question, both entry paths with random answers, the tuning screen, F10 with passing and
// failing R0 tests, the help viewer, restarts, and runs ended by Esc, a report or a break, each
// followed by a fresh console. No crash, no undefined behaviour and no leak (the sanitizer build
// runs it too), no hang, and the tuning screen always shows the values the keys imply.
#include <gtest/gtest.h>

#include <iostream>

#include "app/run_peldor.h"
#include "platform/headless/model_display.h"
#include "platform/headless/scripted_keyboard.h"
#include "tests/hardening/driven_keyboard.h"
#include "tests/hardening/soak_driver.h"
#include "tests/support/program_run.h"

namespace peldor::testing {
namespace {

constexpr std::uint64_t kPresses = 100'000;
constexpr std::uint64_t kSeed = 0x5EED'0F'AE1D0;

TEST(Soak, RandomKeysOverEveryStateKeepTheRecordTheKeysImply) {
  TemporaryDirectory directory;  // no help file here: runs without one end in the report
  directory.write("docs/peldor.doc", numberedLines(50));
  const std::vector<std::string> withHelp = {(directory.path() / "docs").string()};
  Random random(kSeed);
  SoakStats stats;
  HeadlessConsole designs;  // where the model works out a design, with no keys at all

  std::uint64_t runs = 0;
  while (stats.presses < kPresses && stats.failures.empty()) {
    ++runs;
    VirtualClock clock;
    DrivenKeyboard keyboard(clock);
    CountingTones tones;
    ModelDisplay display;
    Console console(Devices{display, keyboard, tones, clock});
    SoakDriver driver(console, clock, tones, random, stats, designs.console, kPresses);
    keyboard.drive([&driver](std::optional<Nanos> deadline) { return driver.onWait(deadline); });
    const bool helpFileThere = chance(random, 0.8);
    try {
      const int status = runPeldor(console, helpFileThere ? withHelp : std::vector<std::string>{});
      ++stats.exits[status];
      if (driver.expectedExit() != status)
        stats.failures.push_back("the run ended with status " + std::to_string(status) +
                                 " where the keys gave " +
                                 (driver.expectedExit() ? std::to_string(*driver.expectedExit())
                                                        : std::string("no end")) +
                                 "\n" + driver.context());
    } catch (const ScriptFinished&) {
      // The presses are used up, or a failure stopped the soak.
    } catch (const ProgramHung& hung) {
      stats.failures.push_back(hung.how + "\n" + driver.context());
    }
  }
  ASSERT_TRUE(stats.failures.empty()) << stats.failures.front();

  std::cout << "soak: " << stats.presses << " presses in " << runs << " runs; visits title "
            << stats.visits[0] << ", choice " << stats.visits[1] << ", entry " << stats.visits[2]
            << ", tuning " << stats.visits[3] << ", help " << stats.visits[4] << ", report "
            << stats.visits[5] << "; tuning screens designed " << stats.designedScreens
            << ", typed " << stats.typedScreens << "; model checks " << stats.modelChecks
            << "; R0 passed " << stats.lossPassed << ", failed " << stats.lossFailed
            << "; keys during the alarm " << stats.keysDuringAlarm << "; bursts " << stats.bursts
            << "; exits 0: " << stats.exits[0] << ", 1: " << stats.exits[1]
            << ", 130: " << stats.exits[130] << "\n";

  // The soak reached everything it is meant to: a fixed seed makes these figures the same in
  // every run, so they only guard against a soak that quietly stopped covering a state.
  const std::uint64_t scale = kPresses / 1000;
  for (const std::uint64_t visits : stats.visits) EXPECT_GE(visits, scale);
  EXPECT_GE(stats.designedScreens, scale / 2);
  EXPECT_GE(stats.typedScreens, scale / 2);
  EXPECT_GE(stats.modelChecks, 100 * scale);
  EXPECT_GE(stats.lossPassed, scale);
  EXPECT_GE(stats.lossFailed, scale);
  EXPECT_GE(stats.keysDuringAlarm, scale);
  EXPECT_GE(stats.bursts, scale);
  for (const int status : {0, 1, 130}) EXPECT_GE(stats.exits[status], scale / 10) << status;
}

}  // namespace
}  // namespace peldor::testing
