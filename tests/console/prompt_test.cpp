// SPDX-License-Identifier: GPL-3.0-or-later
// Typed input: the prompts and their re-prompts, the line editor's keys, and the reports.
#include <gtest/gtest.h>

#include "tests/support/headless_console.h"

namespace peldor {
namespace {

using testing::HeadlessConsole;
using testing::screenIs;
using namespace modifier;

// Long enough for the report's pause, in which keys are discarded.
constexpr Nanos kAfterPause = std::chrono::seconds(1);

// The first answer fails as a whole, with no 12 taken from its leading digits. Enter moves from
// row 5 to row 6, that row stays blank, the report takes row 7 and the prompt returns on row 8.
TEST(Prompt, AnInvalidAnswerIsAskedAgainTwoRowsBelow) {
  HeadlessConsole h;
  h.keyboard.type("12abc\r").type("1e3\r");
  float value = 0;
  h.run([&](Console& con) {
    con.moveCursor(5, 7);
    value = con.promptNumber("Value? ");
    con.printText("done", false);
    con.endProgram();
  });
  EXPECT_EQ(value, 1000.0f);
  // Index 0 is row 1, so row 5 is expected[4]; rows left empty here must be blank on the screen.
  std::vector<std::string> expected(25);
  // The six blanks come from starting in column 7. The repeated prompt starts in column 1 instead.
  expected[4] = "      Value? 12abc";
  expected[6] = "Redo from start";
  expected[7] = "Value? 1e3";
  expected[8] = "done";
  EXPECT_TRUE(screenIs(h.rows(), expected));
}

// Each refused answer here takes four rows: the answer, a blank, the specific report and "Redo
// from start". The prompt therefore moves from row 2 to row 6 and then to row 10.
TEST(Prompt, OverflowAndTypeMismatchComeFirstOnTheirOwnRow) {
  HeadlessConsole h;
  // 1e39 is beyond the largest float, about 3.4e38, and gives Overflow; the answer with "%" gives
  // Type mismatch; 7 is accepted and ends the prompt.
  h.keyboard.type("1e39\r").type("40000%\r").type("7\r");
  h.run([&](Console& con) {
    con.moveCursor(2, 1);
    con.promptNumber("N");
    con.endProgram();
  });
  std::vector<std::string> expected(25);
  expected[1] = "N1e39";
  expected[3] = "Overflow";
  expected[4] = "Redo from start";
  expected[5] = "N40000%";
  expected[7] = "Type mismatch";
  expected[8] = "Redo from start";
  expected[9] = "N7";
  EXPECT_TRUE(screenIs(h.rows(), expected));
}

TEST(Prompt, ReAskingPastRow24Scrolls) {
  HeadlessConsole h;
  // There is no second answer, so the run stops with the repeated prompt still waiting.
  h.keyboard.type("x\r");
  h.run([&](Console& con) {
    con.moveCursor(1, 1);
    con.printText("top", false);
    con.moveCursor(25, 1);
    con.printText("bottom", false);
    con.moveCursor(22, 1);
    con.promptNumber("Q? ");
  });
  // While the prompt waits again: "top" has scrolled off and row 25 is untouched.
  std::vector<std::string> expected(25);
  // The answer was on row 22 and the report on row 24. Placing the new prompt below that scrolls
  // rows 1 to 24 once, which leaves them on rows 21 and 23 with the prompt on row 24.
  expected[20] = "Q? x";
  expected[22] = "Redo from start";
  expected[23] = "Q?";
  expected[24] = "bottom";
  EXPECT_TRUE(screenIs(h.rows(), expected));
}

TEST(Prompt, TypingOnRow25ScrollsNothing) {
  HeadlessConsole h;
  // Without Enter the line stays open, so the screen and cursor are checked in the middle of
  // typing.
  h.keyboard.type("ab");
  h.run([&](Console& con) {
    con.printText("top", false);
    con.moveCursor(25, 1);
    con.promptNumber("N? ");
  });
  std::vector<std::string> expected(25);
  expected[0] = "top";
  expected[24] = "N? ab";
  EXPECT_TRUE(screenIs(h.rows(), expected));
  // Three prompt characters and two typed ones fill columns 1 to 5, so the cursor waits in column
  // 6.
  EXPECT_EQ(h.console.screen().cursorColumn, 6);
}

// A prompt that ends in column 80 leaves the pending wrap: an empty answer goes down one row
// with the line end, as a typed answer that starts on the next row does.
TEST(Prompt, AnEmptyAnswerAfterAPromptEndingInColumn80TakesOneRow) {
  // The row as it reads afterwards: 70 blanks, then the ten prompt characters in columns 71 to 80.
  const std::string prompt = std::string(70, ' ') + "0123456789";
  // A typed 7 uses up the pending wrap by landing on the next row, and Enter then moves one row
  // further. From row 24 the single line end scrolls once, so "top" goes from row 2 to row 1 and
  // the prompt to row 23.
  const struct {
    int row;
    std::string typed;
    std::vector<std::pair<int, std::string>> rows;  // row 2 and the prompt's row, as they end
  } cases[] = {
      {5, "\r", {{2, "top"}, {5, prompt}, {6, "X"}}},
      {5, "7\r", {{2, "top"}, {5, prompt}, {6, "7"}, {7, "X"}}},
      {24, "\r", {{1, "top"}, {23, prompt}, {24, "X"}}},  // one scroll
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    HeadlessConsole h;
    h.keyboard.type(c.typed);
    h.run([&](Console& con) {
      con.moveCursor(2, 1);
      con.printText("top", false);
      con.moveCursor(c.row, 71);
      con.promptText("0123456789");
      con.printText("X", false);
      con.endProgram();
    });
    std::vector<std::string> expected(25);
    // Rows are numbered from 1 and the vector from 0.
    for (const auto& [row, text] : c.rows) expected[static_cast<std::size_t>(row - 1)] = text;
    EXPECT_TRUE(screenIs(h.rows(), expected));
  }
}

// Blanks around an answer are dropped and its case is kept. An unquoted comma makes the answer
// invalid, so that case types a second, quoted one, whose quotes are not part of the value. Enter
// alone is a valid empty answer.
TEST(Prompt, TextAnswers) {
  struct Case {
    std::string typed;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"n\r", "n"}, {"  n  \r", "n"}, {"a,b\r\"a,b\"\r", "a,b"}, {"\r", ""}, {"No\r", "No"}};
  for (const Case& c : cases) {
    HeadlessConsole h;
    h.keyboard.type(c.typed);
    // Differs from the expected values, so an empty answer can be told from a prompt that never
    // returned.
    std::string value = "(none)";
    h.run([&](Console& con) {
      value = con.promptText("");
      con.endProgram();
    });
    EXPECT_EQ(value, c.value) << c.typed;
  }
}

// The keys leave out the closing Enter, which the test loop adds; the name labels a failure.
struct EditCase {
  const char* name;
  std::vector<KeyPress> keys;
  std::string line;
};

// Takes the left side by value and appends to that copy, so chained sums keep the keys in reading
// order.
std::vector<KeyPress> operator+(std::vector<KeyPress> a, const std::vector<KeyPress>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LineEditor, Keys) {
  using keys::text;
  // Typing overwrites unless insert is on: in "abc" two moves left put the cursor on b, and X
  // replaces it. Tab after "ab" adds six blanks, which makes eight characters before the c. The
  // control letters act as editing keys too: k goes to the start, n to the end, r switches insert
  // on, b and f move by words, u erases the line and e erases to its end.
  const std::vector<EditCase> cases = {
      {"overwrite at the cursor", text("abc") + std::vector{keys::left(), keys::left()} + text("X"),
       "aXc"},
      {"insert", text("abc") + std::vector{keys::home(), keys::insert()} + text("XY"), "XYabc"},
      {"a move switches insert off",
       text("abc") + std::vector{keys::home(), keys::insert(), keys::right()} + text("Z"), "aZc"},
      {"backspace and delete",
       text("abcd") + std::vector{keys::backspace(), keys::home(), keys::del()}, "bc"},
      {"backspace keeps insert mode",
       text("abcd") + std::vector{keys::left(), keys::insert(), keys::backspace()} + text("X"),
       "abXd"},
      {"word moves",
       text("one two three") + std::vector{keys::left(kCtrl), keys::left(kCtrl)} + text("T"),
       "one Two three"},
      {"ctrl right", text("one two") + std::vector{keys::home(), keys::right(kCtrl)} + text("W"),
       "one Wwo"},
      {"ctrl end erases to the end",
       text("abcdef") + std::vector{keys::home(), keys::right(), keys::end(kCtrl)}, "a"},
      {"esc erases the line", text("abc") + std::vector{keys::escape()} + text("d"), "d"},
      {"tab to the next multiple of eight", text("ab") + std::vector{keys::tab()} + text("c"),
       "ab      c"},
      {"control letters",
       text("one two") + std::vector{keys::ctrl('k'), keys::ctrl('r')} + text("X") +
           std::vector{keys::ctrl('n')} + text("!"),
       "Xone two!"},
      {"ctrl u and ctrl e",
       text("abc") + std::vector{keys::ctrl('u')} + text("xyz") +
           std::vector{keys::ctrl('b'), keys::ctrl('e')},
       ""},
      {"ctrl b and ctrl f",
       text("ab cd") + std::vector{keys::ctrl('b')} + text("X") +
           std::vector{keys::ctrl('k'), keys::ctrl('f')} + text("Y"),
       "ab Yd"},
      {"function keys and ctrl enter are ignored",
       text("a") + std::vector{keys::function(2), keys::function(12), KeyPress{0x1C, kCtrl, 10}} +
           text("b"),
       "ab"},
      {"refused keys change nothing",
       text("a") + std::vector{keys::pageUp(), keys::up(), keys::typed('x', kAlt)} + text("b"),
       "ab"},
  };
  for (const EditCase& c : cases) {
    // A new console for each case, so neither insert mode nor leftover text carries over.
    HeadlessConsole h;
    h.keyboard.press(c.keys).press(keys::enter());
    std::string line = "(none)";
    h.run([&](Console& con) {
      line = con.promptText("\"");  // a quote first keeps every blank and comma of the line
      con.endProgram();
    });
    EXPECT_EQ(line, c.line) << c.name;
  }
}

TEST(LineEditor, RightAtTheEndStaysAfterTheLastCharacter) {
  HeadlessConsole h;
  // If Right moved past the end, the d would land after a gap instead of directly behind the c.
  h.keyboard.type("abc").press(keys::right()).press(keys::right()).type("d");
  h.run([&](Console& con) {
    con.moveCursor(5, 1);
    con.promptText("T? ");
  });
  std::vector<std::string> expected(25);
  expected[4] = "T? abcd";
  EXPECT_TRUE(screenIs(h.rows(), expected));
  // Seven characters fill columns 1 to 7.
  EXPECT_EQ(h.console.screen().cursorColumn, 8);
}

// The line ran onto the row below row 24 and scrolled the screen once; editing it afterwards
// rewrites it where it now stands.
TEST(LineEditor, ALineThatScrolledIsRedrawnWhereItNowStands) {
  // The three prompt characters and 77 a's fill row 24 exactly, so x and y are what spill over and
  // cause the scroll.
  HeadlessConsole h;
  // One key at a time, so that the type-ahead buffer never fills.
  for (const char c : std::string(77, 'a') + "xy") h.keyboard.after(Nanos{1}).press(keys::typed(c));
  // Removes the y, so the x is left alone on the second row of the line.
  h.keyboard.after(Nanos{1}).press(keys::backspace());
  h.keyboard.after(Nanos{1}).press(keys::home());
  h.keyboard.after(Nanos{1}).press(keys::typed('Z'));
  h.run([&](Console& con) {
    con.moveCursor(2, 1);
    con.printText("top", false);
    con.moveCursor(24, 1);
    con.promptText("T? ");
  });
  std::vector<std::string> expected(25);
  expected[0] = "top";
  // Z overwrote the first of the 77 a's, leaving 76. The line now starts on row 23, not on row 24
  // where the prompt was printed.
  expected[22] = "T? Z" + std::string(76, 'a');
  expected[23] = "x";
  EXPECT_TRUE(screenIs(h.rows(), expected));
  EXPECT_EQ(h.console.screen().cursorRow, 23);
  EXPECT_EQ(h.console.screen().cursorColumn, 5);
}

TEST(LineEditor, BellForRefusedKeysAndSilenceForFunctionKeys) {
  HeadlessConsole h;
  h.keyboard.press(keys::function(2)).press(keys::pageUp()).press(keys::enter());
  h.run([&](Console& con) {
    con.promptText("");
    con.endProgram();
  });
  // PageUp rings once; F2 is ignored in silence.
  EXPECT_EQ(h.tones.bells.size(), 1u);
}

TEST(LineEditor, At255CharactersFurtherOnesAreRefused) {
  HeadlessConsole h;
  // The gaps let the editor take each key before the next comes. Otherwise the type-ahead buffer
  // could fill and add its own bells to the count below.
  for (int i = 0; i < 260; ++i) h.keyboard.after(Nanos{1}).press(keys::typed('7'));
  h.keyboard.press(keys::enter());
  std::string line;
  h.run([&](Console& con) {
    con.moveCursor(1, 1);
    line = con.promptText("");
    con.endProgram();
  });
  EXPECT_EQ(line, std::string(255, '7'));
  EXPECT_EQ(h.tones.bells.size(), 5u);
  // The line starts in column 1 and 255 = 3 * 80 + 15, so row 4 holds the last 15 characters. The
  // five keys beyond 255 each rang the bell.
  EXPECT_EQ(h.row(4), std::string(15, '7'));
}

TEST(LineEditor, TheCursorShowsTheModeWhileALineIsTyped) {
  HeadlessConsole h;
  std::vector<CursorShape> shapes;
  h.display.onShow = [&](const ScreenImage& image) {
    // Stores a shape only when it differs from the last one, so repeated shows in the same mode
    // count once.
    if (shapes.empty() || shapes.back() != image.cursorShape) shapes.push_back(image.cursorShape);
  };
  // Each key comes while the editor waits, so that the display is told of each mode.
  h.keyboard.type("a").after(Nanos{1}).press(keys::insert()).after(Nanos{1}).type("b\r");
  h.run([&](Console& con) {
    con.promptText("");
    con.endProgram();
  });
  // Underline while typing overwrites, half block while it inserts, hidden once the line is
  // finished.
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::Underline, CursorShape::HalfBlock,
                                              CursorShape::Hidden}));
}

TEST(Reports, FatalErrorReportLayoutAndExitStatus) {
  HeadlessConsole h;
  h.keyboard.press(keys::typed('a'))
      .whenScreenShows("Hit any key")
      .after(kAfterPause)
      .press(keys::typed('b'));
  const auto outcome = h.run([&](Console& con) {
    con.moveCursor(3, 1);
    con.printText("before", false);
    // Row 26 is outside the 25-row screen, and this call ends the run with the error report.
    con.moveCursor(26, 1);
  });
  // The outcome is an optional, so this must stop the test before the value is read below.
  ASSERT_EQ(outcome, RunOutcome::FatalError);
  EXPECT_EQ(exitStatusFor(*outcome), 1);
  const std::string row4 = h.row(4);
  EXPECT_EQ(row4.substr(0, 52), "Illegal function call in module PELDOR   at address ");
  // The text before the address is 52 characters and the address takes 9: four, a colon at index
  // 56, and four more.
  EXPECT_EQ(row4.size(), 61u);
  EXPECT_EQ(row4[56], ':');
  EXPECT_EQ(h.row(6), "Hit any key to return to system");
  EXPECT_EQ(h.console.screen().cursorRow, 7);
  // The key typed before the report was discarded, not taken as the answer.
  EXPECT_EQ(h.console.typeAheadSize(), 0u);
  EXPECT_TRUE(h.keyboard.finished());
}

TEST(Reports, TheSameOperationFailsAtTheSameAddressInEveryRun) {
  std::vector<std::string> rows;
  for (int run = 0; run < 2; ++run) {
    HeadlessConsole h;
    // The colour value 32 is refused, which gives a report with an address in it. Each pass uses a
    // new console, so the address must not depend on anything left from an earlier run.
    h.run([&](Console& con) { con.setColours(32, 0); });
    rows.push_back(h.row(2));
  }
  EXPECT_EQ(rows[0], rows[1]);
}

TEST(Reports, CtrlCWhileALineIsTypedGivesTheBreakReport) {
  HeadlessConsole h;
  h.keyboard.type("12")
      .press(keys::ctrl('c'))
      .whenScreenShows("Hit any key")
      .after(kAfterPause)
      .type("x");
  const auto outcome = h.run([&](Console& con) {
    con.moveCursor(5, 1);
    con.promptNumber("N? ");
  });
  ASSERT_EQ(outcome, RunOutcome::Break);
  // 130 is the usual shell status for a program stopped by Ctrl+C, 128 plus signal number 2.
  EXPECT_EQ(exitStatusFor(*outcome), 130);
  // The break text follows the typed digits on the same row, and the key hint comes directly
  // below, with no blank row between as in the error report.
  EXPECT_EQ(h.row(5), "N? 12*Break*");
  EXPECT_EQ(h.row(6), "Hit any key to return to system");
}

TEST(Reports, CtrlBreakTakesEffectAtTheNextConsoleWait) {
  HeadlessConsole h;
  h.keyboard.press(keys::ctrlBreak()).whenScreenShows("Hit any key").after(kAfterPause).type("x");
  std::vector<std::string> log;
  const auto outcome = h.run([&](Console& con) {
    // The break is already pending here, but a step boundary does not act on it.
    con.stepBoundary();
    log.push_back("boundaries go on");
    con.playTone(100, 1);
    con.playTone(100, 1);  // waits: the break comes here
    log.push_back("never");
  });
  EXPECT_EQ(outcome, RunOutcome::Break);
  // The second entry is missing because the break leaves the program in the middle of the second
  // tone call.
  EXPECT_EQ(log, (std::vector<std::string>{"boundaries go on"}));
}

TEST(Reports, EndProgramEndsWithStatusZeroAndKeepsTheScreen) {
  HeadlessConsole h;
  const auto outcome = h.run([&](Console& con) {
    con.printText("kept", false);
    con.endProgram();
  });
  ASSERT_EQ(outcome, RunOutcome::Ended);
  EXPECT_EQ(exitStatusFor(*outcome), 0);
  // Ending this way prints no report and asks for no key, so the program's own text is still on
  // row 1.
  EXPECT_EQ(h.row(1), "kept");
}

}  // namespace
}  // namespace peldor
