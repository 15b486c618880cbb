// SPDX-License-Identifier: GPL-3.0-or-later
// Ten thousand presses at once on the tuning screen, with the program's own key table and
// actions: the running key's presses fold into one more run of it, each other bound key runs
// once, nested in the order the rules give, the typed keys fill the buffer to its bound and the
// rest are dropped with one bell; the screen ends as after those few keys pressed one by one.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace peldor::testing {
namespace {

// C1 = C2 = 100 pF, L = 5 uH, Q 1000000, load 50 + j0 at 3.5 MHz.
constexpr const char* kManualEntry = "an\r\r\r5\r\r50\r\r3.5\r";

TEST(ProgramFlood, TenThousandPressesWhileUpRunsFoldIntoAFewActions) {
  HeadlessConsole flood;
  flood.keyboard.type(kManualEntry);
  flood.keyboard.at(Nanos{1}).press(keys::keypadUp());
  // Up has printed C1 and still runs when the flood arrives.
  flood.keyboard.whenScreenShows(" 101.0 pF");
  const KeyPress cycle[] = {keys::keypadUp(), keys::function(10), keys::typed('q'), keys::right(),
                            keys::function(2)};
  for (int i = 0; i < 10000; ++i) flood.keyboard.press(cycle[i % 5]);
  EXPECT_EQ(runProgram(flood), std::nullopt);
  EXPECT_TRUE(flood.keyboard.finished());
  EXPECT_EQ(flood.console.typeAheadSize(), 64u);
  EXPECT_EQ(flood.tones.bells.size(), 1u);

  // F10 starts inside Up and Right inside F10, so Right acts first; the folded Up presses run
  // Up once more when it is done.
  HeadlessConsole oneByOne;
  oneByOne.keyboard.type(kManualEntry);
  oneByOne.keyboard.at(Nanos{1});
  for (const KeyPress& key : {keys::keypadUp(), keys::right(), keys::function(10), keys::up()})
    oneByOne.keyboard.after(Nanos{1}).press(key);
  EXPECT_EQ(runProgram(oneByOne), std::nullopt);
  EXPECT_EQ(oneByOne.row(6),
            "      ║  C1 =  102.0 pF                    ║  ║ Frequency =  3.50  MHz ║");
  EXPECT_EQ(oneByOne.row(7),
            "      ║  C2 =  101.0 pF                    ║  ╚════════════════════════╝");
  // The panel is F10's after Right: its C2 branch is 101 pF.
  EXPECT_EQ(oneByOne.row(21).substr(0, 46), "      ║  min load reactance is    -450   ║");
  EXPECT_TRUE(screenIs(flood.rows(), oneByOne.rows()));
}

}  // namespace
}  // namespace peldor::testing
