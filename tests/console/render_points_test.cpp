// SPDX-License-Identifier: GPL-3.0-or-later
// When the display is told: when the console is about to wait, and during long work; with the
// rows that changed since it was told last.
#include <gtest/gtest.h>

#include "tests/support/headless_console.h"

namespace peldor::testing {
namespace {

RowSet rows(std::initializer_list<int> numbers) {
  RowSet set;
  for (const int row : numbers) set.add(row);
  return set;
}

TEST(RenderPoints, WorkIsShownOnceWhenTheConsoleWaitsWithTheRowsItChanged) {
  HeadlessConsole h;
  std::vector<std::vector<std::string>> shown;
  h.display.onShow = [&](const ScreenImage& image) { shown.push_back(screenRows(image)); };
  h.keyboard.at(Nanos{1}).type("k");
  h.run([&](Console& con) {
    con.clearScreen();
    con.moveCursor(3, 5);
    con.printText("first", false);
    con.moveCursor(3, 5);
    con.printText("FIRST", true);  // the field rewritten reaches the display in its last form
    con.tabTo(9);
    con.printNumber(2.5f, "##.#", false);
    EXPECT_TRUE(shown.empty());
    (void)con.readKeyNoWait();
    (void)con.readKeyNoWait();  // waits for the key
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], h.rows());
    EXPECT_EQ(h.display.lastChanged, RowSet::all());  // the clear

    con.moveCursor(7, 1);
    con.printText("x", false);
    con.moveCursor(9, 1);
    con.printText("y", false);
    con.moveCursor(1, 1);  // a hidden cursor's moves alone tell the display nothing
    (void)con.readKeyNoWait();
    (void)con.readKeyNoWait();
  });
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][2], "    FIRST");
  EXPECT_EQ(shown[0][3], "         2.5");
  EXPECT_EQ(shown[1], h.rows());
  EXPECT_EQ(h.display.lastChanged, rows({7, 9}));
}

TEST(RenderPoints, ScrollingChangesRowsOneTo24) {
  HeadlessConsole h;
  h.keyboard.at(Nanos{1}).type("k");
  h.run([&](Console& con) {
    con.clearScreen();
    (void)con.readKeyNoWait();
    (void)con.readKeyNoWait();
    con.moveCursor(24, 1);
    con.printText("bottom", true);
    (void)con.readKeyNoWait();
    (void)con.readKeyNoWait();
  });
  RowSet scrolled;
  scrolled.addRange(1, 24);
  EXPECT_EQ(h.display.lastChanged, scrolled);
  EXPECT_EQ(h.display.updates, 2u);
}

TEST(RenderPoints, LongWorkWithoutAWaitIsShownEveryTenMilliseconds) {
  HeadlessConsole h;
  std::vector<std::string> shownRow1;
  h.display.onShow = [&](const ScreenImage& image) { shownRow1.push_back(screenRow(image, 1)); };
  h.run([&](Console& con) {
    con.clearScreen();
    con.printText("before", false);
    for (int i = 0; i < 100; ++i) con.moveCursor(2, 1);
    EXPECT_TRUE(shownRow1.empty());  // no time has passed
    h.clock.advanceTo(Nanos{9'000'000});
    for (int i = 0; i < 100; ++i) con.moveCursor(2, 1);
    EXPECT_TRUE(shownRow1.empty());
    h.clock.advanceTo(Nanos{10'000'000});
    for (int i = 0; i < 100; ++i) con.moveCursor(2, 1);
    ASSERT_EQ(shownRow1.size(), 1u);
    EXPECT_TRUE(shownRow1[0].starts_with("before "));
    // Ten milliseconds more since that render, with nothing new, show nothing.
    h.clock.advanceTo(Nanos{25'000'000});
    for (int i = 0; i < 100; ++i) con.moveCursor(2, 1);
    EXPECT_EQ(shownRow1.size(), 1u);
    con.printText("after", false);
    for (int i = 0; i < 100; ++i) con.moveCursor(3, 1);
    EXPECT_EQ(shownRow1.size(), 2u);
    con.endProgram();  // the last screen is shown when the run ends
  });
  ASSERT_EQ(shownRow1.size(), 2u);
}

}  // namespace
}  // namespace peldor::testing
