// SPDX-License-Identifier: GPL-3.0-or-later
// A flood of presses at once: no hang, a bounded buffer, and a running key's presses folded.
#include <gtest/gtest.h>

#include "tests/support/headless_console.h"

namespace peldor {
namespace {

using testing::HeadlessConsole;

TEST(Flood, TenThousandPressesAtOnceFoldAndStayBounded) {
  HeadlessConsole h;
  int upRuns = 0;
  int f10Runs = 0;
  // The first Up starts; while it runs, ten thousand presses arrive in one go.
  h.keyboard.atStepBoundary(5).press(keys::keypadUp());
  h.keyboard.whenScreenShows("up running");
  for (int i = 0; i < 10000; ++i) {
    switch (i % 4) {
      case 0:
        h.keyboard.press(keys::keypadUp());
        break;
      case 1:
        h.keyboard.press(keys::function(10));
        break;
      case 2:
        h.keyboard.press(keys::typed('q'));
        break;
      default:
        h.keyboard.press(keys::function(2));
        break;
    }
  }
  h.run([&](Console& con) {
    con.enableKeyTrap(11);
    con.setKeyAction(11, [&] {
      ++upRuns;
      con.moveCursor(1, 1);
      con.printText(upRuns == 1 ? "up running" : "up again  ", false);
      con.stepBoundary();
    });
    con.enableKeyTrap(10);
    con.setKeyAction(10, [&] { ++f10Runs; });
    con.idle();
  });
  EXPECT_TRUE(h.keyboard.finished());
  EXPECT_EQ(upRuns, 2);   // the running key's 2,500 presses gave one more run
  EXPECT_EQ(f10Runs, 1);  // another key's presses before its boundary count as one
  EXPECT_EQ(h.console.typeAheadSize(), 64u);
  EXPECT_EQ(h.row(1), "up again");
}

}  // namespace
}  // namespace peldor
