// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: pages of 22 lines with the prompt, the keys that turn a page or restart, the
// reports for a missing or empty file, keys of other actions at the prompt, the help file's
// bytes on the screen and where the file is found.
#include "screens/help_viewer.h"

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

constexpr const char* kPrompt = "              press any key to continue  or  Q to restart program";

// Lines first to last of a numbered help file, then the prompt.
std::vector<std::string> helpPage(int first, int last) {
  std::vector<std::string> rows;
  for (int i = first; i <= last; ++i) rows.push_back("line " + std::to_string(i));
  rows.emplace_back(kPrompt);
  return rows;
}

struct PagingCase {
  std::string name;
  int lines;
  std::vector<KeyPress> keys;  // pressed one by one while the viewer waits
  std::vector<std::string> expected;
};

TEST(HelpViewer, PagesTwentyTwoLinesAndRestartsAfterTheLast) {
  const PagingCase cases[] = {
      {"22 lines: one page", 22, {}, helpPage(1, 22)},
      {"22 lines: a key restarts, no empty page", 22, {keys::typed('a')}, titleScreen()},
      {"23 lines: a page of one line", 23, {keys::typed('a')}, helpPage(23, 23)},
      {"23 lines: then the restart", 23, {keys::typed('a'), keys::typed('a')}, titleScreen()},
      {"45 lines: F2 turns the page", 45, {keys::function(2)}, helpPage(23, 44)},
      {"45 lines: the third page", 45, {keys::typed('a'), keys::enter()}, helpPage(45, 45)},
      {"45 lines: the restart",
       45,
       {keys::typed('a'), keys::typed('a'), keys::typed('a')},
       titleScreen()},
      {"Q at the prompt restarts", 45, {keys::typed('Q')}, titleScreen()},
      {"q at the second prompt restarts", 45, {keys::typed(' '), keys::typed('q')}, titleScreen()},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    directory.write("peldor.doc", numberedLines(c.lines));
    HeadlessConsole h;
    h.keyboard.at(Nanos{1}).press(keys::function(1));  // F1 at the title
    for (const KeyPress& key : c.keys) h.keyboard.after(Nanos{1}).press(key);
    EXPECT_EQ(runProgram(h), std::nullopt);
    EXPECT_TRUE(screenIs(h.rows(), c.expected));
  }
}

TEST(HelpViewer, ThePromptIsBlackOnWhiteFromColumn15AndTheCursorBelowIt) {
  TemporaryDirectory directory;
  directory.write("peldor.doc", numberedLines(22));
  HeadlessConsole h;
  h.keyboard.at(Nanos{1}).press(keys::function(1));
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_EQ(h.cell(23, 14), (Cell{' ', 7, 0}));
  EXPECT_EQ(h.cell(23, 15), (Cell{'p', 0, 7}));
  EXPECT_EQ(h.cell(23, 65), (Cell{'m', 0, 7}));
  EXPECT_EQ(h.cell(23, 66), (Cell{' ', 7, 0}));
  EXPECT_EQ(h.cell(22, 1), (Cell{'l', 7, 0}));
  EXPECT_EQ(h.console.screen().cursorRow, 24);
}

// A key typed while the page is printed meets the first key check: q restarts as soon as the
// prompt stands, Q and anything else are dropped there.
TEST(HelpViewer, TheFirstKeyCheckTakesOnlyASmallQ) {
  const struct {
    char key;
    std::vector<std::string> expected;
  } cases[] = {{'q', titleScreen()}, {'Q', helpPage(1, 22)}, {'a', helpPage(1, 22)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.key));
    TemporaryDirectory directory;
    directory.write("peldor.doc", numberedLines(45));
    HeadlessConsole h;
    h.keyboard.at(Nanos{1}).press(keys::function(1));
    h.keyboard.whenScreenShows("line 5").press(keys::typed(c.key));
    EXPECT_EQ(runProgram(h), std::nullopt);
    EXPECT_TRUE(screenIs(h.rows(), c.expected));
  }
}

TEST(HelpViewer, AQTypedOnTheTuningScreenRestartsRightAfterTheFirstPage) {
  TemporaryDirectory directory;
  directory.write("peldor.doc", numberedLines(45));
  HeadlessConsole h;
  h.keyboard.type("a\r50\r0\r100\r\r\r");
  h.keyboard.at(Nanos{1}).press(keys::typed('q'));  // no binding: it waits in the buffer
  h.keyboard.after(Nanos{1}).press(keys::function(1));
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(screenIs(h.rows(), titleScreen()));
}

// An arrow at the prompt rewrites the tuning-screen fields over the page and the prompt waits
// on; F1 again does nothing inside its own viewer.
TEST(HelpViewer, OtherKeysActAtThePromptAndF1IsHeldBack) {
  TemporaryDirectory directory;
  directory.write("peldor.doc", numberedLines(45));
  HeadlessConsole h;
  h.keyboard.type("a\r50\r0\r100\r\r\r");
  h.keyboard.at(Nanos{1}).press(keys::function(1));
  h.keyboard.after(Nanos{1}).press(keys::keypadUp());
  h.keyboard.after(Nanos{1}).press(keys::function(1));
  EXPECT_EQ(runProgram(h), std::nullopt);
  ExpectedScreen expected;
  expected.put(1, 1, helpPage(1, 22))
      .put(6, 15, " 910.5")
      .put(7, 15, " 909.5")
      .put(9, 16, "  1.0189")
      .put(11, 15, "   50.00000")
      .put(12, 15, "   -0.93518");
  EXPECT_TRUE(screenIs(h.rows(), expected.rows()));
  EXPECT_EQ(h.cell(6, 16), (Cell{'9', 7, 0}));  // written in the colours of the wait loop
}

TEST(HelpViewer, AMissingOrEmptyFileEndsTheRunWithTheReport) {
  const struct {
    std::string name;
    bool present;
    std::string report;
  } cases[] = {
      {"missing", false, "File not found in module PELDOR   at address 1A2F:0132"},
      {"empty", true, "Input past end of file in module PELDOR   at address 1A2F:0148"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    if (c.present) directory.write("peldor.doc", "");
    HeadlessConsole h;
    h.keyboard.at(Nanos{1}).press(keys::function(1));
    h.keyboard.after(std::chrono::seconds(5)).press(keys::typed('a'));  // the report's key
    EXPECT_EQ(runProgram(h), 1);
    EXPECT_TRUE(screenIs(h.rows(), {"", c.report, "", "Hit any key to return to system"}));
  }
}

TEST(HelpViewer, UnicodeCharactersOfCodePage437AreShownAsThemselves) {
  const struct {
    std::string line;
    std::string screen;
  } cases[] = {
      {"plain text", "plain text"},
      {"50 \xCE\xA9 \xC2\xB1 1 \xC2\xB0, \xC2\xBD", "50 \xEA \xF1 1 \xF8, \xAB"},  // Ω ± ° ½
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "\xC9\xCD\xBB"},                    // ╔═╗
      {"\xE2\x98\xBA", "\x01"},                            // ☺ is a glyph, not a control
      {"raw \xF8 and \xB1", "raw \xF8 and \xB1"},          // bytes stay bytes
      {"\xCE\xBB", "\xCE\xBB"},                            // λ: not in the code page
      {"\xE2\x99\xAA \xE2\x97\x98", "\xE2\x99\xAA \x08"},  // ♪ would be CR; ◘ is 8
      {"\xE2\x99", "\xE2\x99"},                            // a cut-off sequence
      {"tab\there", "tab\there"},                          // a raw control stays
  };
  for (const auto& c : cases) EXPECT_EQ(helpLineToScreen(c.line), c.screen) << c.line;
}

TEST(HelpViewer, ShowsAUtf8HelpLineInItsGlyphs) {
  TemporaryDirectory directory;
  directory.write("peldor.doc", "R0 = 50 \xCE\xA9 \xC2\xB1 1 \xC2\xB0 \xE2\x95\x91\r\n");
  HeadlessConsole h;
  h.keyboard.at(Nanos{1}).press(keys::function(1));
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(screenIs(h.rows(), {"R0 = 50 Ω ± 1 ° ║", kPrompt}));
}

TEST(HelpFile, IsLookedForInTheCurrentDirectoryFirstThenInTheGivenOnes) {
  TemporaryDirectory directory;
  directory.write("empty/.keep", "");
  directory.write("second/peldor.doc", "x");
  directory.write("third/peldor.doc", "x");
  const std::string empty = (directory.path() / "empty").string();
  const std::string second = (directory.path() / "second").string();
  const std::string third = (directory.path() / "third").string();
  EXPECT_EQ(findHelpFile({}), "peldor.doc");
  EXPECT_EQ(findHelpFile({empty}), "peldor.doc");
  EXPECT_EQ(findHelpFile({empty, second, third}), second + "/peldor.doc");
  EXPECT_EQ(findHelpFile({"", third}), third + "/peldor.doc");
  directory.write("peldor.doc", "x");
  EXPECT_EQ(findHelpFile({second}), "peldor.doc");
}

TEST(HelpFile, TheViewerReadsItFromAFurtherDirectory) {
  TemporaryDirectory directory;
  directory.write("data/peldor.doc", "installed help\r\n");
  HeadlessConsole h;
  h.keyboard.at(Nanos{1}).press(keys::function(1));
  EXPECT_EQ(runProgram(h, {(directory.path() / "data").string()}), std::nullopt);
  EXPECT_TRUE(screenIs(h.rows(), {"installed help", kPrompt}));
}

}  // namespace
}  // namespace peldor::testing
