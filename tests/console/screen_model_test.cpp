// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model's writing rules: fit rule, pending wrap, scrolling, tabs, controls, colours.
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include "platform/headless/scripted_keyboard.h"

namespace peldor {
namespace {

std::string row(const ScreenModel& screen, int r) {
  return screenRows(screen.image())[static_cast<std::size_t>(r - 1)];
}

TEST(ScreenModel, FitRuleMovesATextThatDoesNotFitToTheNextRow) {
  ScreenModel screen;
  screen.clear();
  (void)screen.printText(std::string(73, 'a'), false);
  EXPECT_EQ(screen.column(), 74);
  (void)screen.printText(std::string(72, 'b'), false);
  EXPECT_EQ(row(screen, 1), std::string(73, 'a'));
  EXPECT_EQ(row(screen, 2), std::string(72, 'b'));
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.column(), 73);

  // A text that fits stays on the row, and an empty one never moves the cursor.
  (void)screen.printText("1234567", false);
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.column(), 80);
  screen.moveCursor(5, 74);
  (void)screen.printText("", false);
  EXPECT_EQ(screen.row(), 5);
  EXPECT_EQ(screen.column(), 74);
}

TEST(ScreenModel, EightyCharactersAndALineEndTakeOneRow) {
  ScreenModel screen;
  screen.clear();
  (void)screen.printText(std::string(80, 'x'), true);
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.column(), 1);

  screen.moveCursor(5, 1);
  (void)screen.printText(std::string(80, 'y') + "z", false);
  EXPECT_EQ(row(screen, 6), "z");
  EXPECT_EQ(screen.column(), 2);

  // At the pending wrap there is no room left: any text begins on the next row.
  screen.moveCursor(10, 1);
  (void)screen.printText(std::string(80, 'w'), false);
  EXPECT_EQ(screen.column(), 81);
  (void)screen.printText("q", false);
  EXPECT_EQ(row(screen, 11), "q");
}

TEST(ScreenModel, LineEndOnRow24ScrollsRowsOneTo24AndKeepsRow25) {
  ScreenModel screen;
  screen.clear();
  for (int r = 1; r <= 25; ++r) {
    screen.moveCursor(r, 1);
    (void)screen.printText("row " + std::to_string(r), false);
  }
  screen.setColours(7, 4);
  screen.moveCursor(24, 10);
  screen.lineEnd();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(row(screen, 1), "row 2");
  EXPECT_EQ(row(screen, 23), "row 24");
  EXPECT_EQ(row(screen, 24), "");
  EXPECT_EQ(screen.image().at(24, 1).background, 4);
  EXPECT_EQ(row(screen, 25), "row 25");

  // From row 25 a line end scrolls the same way and leaves the cursor on row 24.
  screen.moveCursor(25, 1);
  screen.lineEnd();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(row(screen, 1), "row 3");
  EXPECT_EQ(row(screen, 25), "row 25");
}

TEST(ScreenModel, ClearingUsesTheBackgroundsLowThreeBits) {
  ScreenModel screen;
  screen.setColours(0, 15);
  screen.clear();
  EXPECT_EQ(screen.image().at(1, 1), (Cell{' ', 0, 7}));
  EXPECT_EQ(screen.image().at(25, 80), (Cell{' ', 0, 7}));
  screen.setColours(7, 0);
  screen.clear();
  EXPECT_EQ(screen.image().at(13, 40), (Cell{' ', 7, 0}));
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenModel, TabToWritesBlanksOrStartsANewRow) {
  ScreenModel screen;
  screen.clear();
  screen.moveCursor(3, 1);
  screen.tabTo(15);
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.column(), 15);

  screen.moveCursor(4, 20);
  screen.tabTo(15);  // behind the cursor: a line end first
  EXPECT_EQ(screen.row(), 5);
  EXPECT_EQ(screen.column(), 15);

  screen.moveCursor(6, 1);
  screen.tabTo(95);  // columns past 80 count round the row
  EXPECT_EQ(screen.column(), 15);
  screen.moveCursor(7, 5);
  screen.tabTo(0);
  EXPECT_EQ(screen.row(), 8);
  EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenModel, ControlCharactersActInsidePrintedText) {
  ScreenModel screen;
  screen.clear();
  screen.moveCursor(2, 1);
  EXPECT_EQ(screen.printText("a\tb\x07", false), 1);  // tab to column 9, one bell
  EXPECT_EQ(row(screen, 2), "a       b");
  (void)screen.printText("\rc\nd", false);
  EXPECT_EQ(row(screen, 3), "c");
  EXPECT_EQ(row(screen, 4), "d");
  (void)screen.printText("\x1e\x1e\x1cX\x1f\x1dY", false);  // up, up, right; down, left
  EXPECT_EQ(row(screen, 2), "a X     b");
  EXPECT_EQ(row(screen, 3), "c Y");
  (void)screen.printText("\x0bH", false);  // home
  EXPECT_EQ(row(screen, 1), "H");
  // Other codes below 32 are glyphs.
  (void)screen.printText("\x01\x1b", false);
  EXPECT_EQ(row(screen, 1), "H☺←");
  (void)screen.printText("\x0c", false);  // clear
  EXPECT_EQ(row(screen, 1), "");
  EXPECT_EQ(screen.row(), 1);
}

// Printable runs go in many cells at a time; the result must be that of the characters written
// one by one. Texts of every length up to three blocks, each with one control character at every
// place (or none), among bytes on both sides of 32 and 128, from columns whose rows end inside
// the text.
TEST(ScreenModel, TextWrittenWholeEqualsItsCharactersWrittenOneByOne) {
  const unsigned char controls[] = {0, 7, 9, 10, 28, 29, 30, 31};
  const unsigned char printable[] = {' ', '!', 'A', 0x7F, 0x80, 0x9F, 0xA0, 0xC4, 0xFF, 0xDF};
  std::size_t compared = 0;
  for (std::size_t length = 0; length <= 50; ++length) {
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
      text[i] = static_cast<char>(printable[(i * 7 + length) % std::size(printable)]);
    for (std::size_t place = 0; place <= length; ++place) {
      std::string mixed = text;
      if (place < length) mixed[place] = static_cast<char>(controls[(place + length) % 8]);
      for (const int column : {1, 9, 41, 66, 80, 81}) {
        ScreenModel whole;
        ScreenModel oneByOne;
        for (ScreenModel* screen : {&whole, &oneByOne}) {
          screen->setColours(14, 1);
          screen->clear();
          screen->moveCursor(7, column);
        }
        const int bells = whole.write(mixed);
        int bellsOneByOne = 0;
        for (const char c : mixed) bellsOneByOne += oneByOne.write(std::string_view(&c, 1));
        ASSERT_EQ(bells, bellsOneByOne) << "length " << length << ", control at " << place;
        ASSERT_EQ(whole.row(), oneByOne.row()) << "length " << length << ", control at " << place;
        ASSERT_EQ(whole.column(), oneByOne.column())
            << "length " << length << ", control at " << place << ", from column " << column;
        ASSERT_TRUE(whole.image().cells == oneByOne.image().cells)
            << "length " << length << ", control at " << place << ", from column " << column;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 6u * (51u * 52u / 2u));
}

}  // namespace
}  // namespace peldor
