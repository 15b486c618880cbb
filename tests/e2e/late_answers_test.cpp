// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's answer to the start-up's cursor query coming late (a slow link): never read as
// a key, while F3 with a modifier typed by the user still is. The whole program runs on the
// headless devices with the terminal's bytes decoded as the terminal keyboard decodes them, at
// set times on the virtual clock; and the built program runs in tmux, which sends Shift+F3 at the
// title. Both must show the screens of the program's model given the same keys.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/run_peldor.h"
#include "platform/headless/model_display.h"
#include "platform/headless/recorded_tones.h"
#include "platform/headless/virtual_clock.h"
#include "platform/terminal/key_decoder.h"
#include "tests/e2e/program_copy.h"
#include "tests/support/headless_console.h"
#include "tests/support/program_run.h"

namespace peldor {
namespace {

using std::chrono::milliseconds;
using testing::HeadlessConsole;
using testing::screenIs;

// What a terminal sends, decoded by the terminal's own decoder as it arrives: the start-up has
// asked where the cursor is, so one answer is owed. When the bytes are used up and the program
// waits without a deadline, the run is over.
class TerminalBytesKeyboard : public Keyboard {
 public:
  TerminalBytesKeyboard(VirtualClock& clock,
                        std::vector<std::pair<milliseconds, std::string>> bytes)
      : clock_(clock), arrivals_(bytes.begin(), bytes.end()) {
    decoder_.expectCursorReport();
  }

  void takePresses(std::vector<KeyPress>& out) override {
    arrive();
    decoder_.takePresses(out);
  }
  void waitForInput(std::optional<Nanos> deadline) override {
    std::optional<Nanos> next = decoder_.deadline();
    if (!arrivals_.empty() && (!next || arrivals_.front().first < *next))
      next = arrivals_.front().first;
    if (!next && !deadline) throw ScriptFinished{};
    clock_.advanceTo(deadline && (!next || *deadline < *next) ? *deadline : *next);
    arrive();
  }

 private:
  void arrive() {
    const Nanos now = clock_.now();
    while (!arrivals_.empty() && arrivals_.front().first <= now) {
      decoder_.feed(arrivals_.front().second, Nanos{arrivals_.front().first});
      arrivals_.pop_front();
    }
    decoder_.expire(now);
  }

  VirtualClock& clock_;
  std::deque<std::pair<milliseconds, std::string>> arrivals_;
  KeyDecoder decoder_;
};

// The program's rows after the terminal's bytes have all come.
std::vector<std::string> rowsAfterBytes(std::vector<std::pair<milliseconds, std::string>> bytes) {
  VirtualClock clock;
  TerminalBytesKeyboard keyboard(clock, std::move(bytes));
  RecordedTones tones(clock);
  ModelDisplay display;
  Console console(Devices{display, keyboard, tones, clock});
  try {
    runPeldor(console, {});
    ADD_FAILURE() << "the run ended";
  } catch (const ScriptFinished&) {
  }
  return screenRows(console.screen());
}

// The model's rows after the design entry and Up, with Shift+F3 at the title or not.
std::vector<std::string> modelRows(bool shiftF3AtTheTitle) {
  HeadlessConsole model;
  model.keyboard.whenScreenShows("Press any key to proceed.");
  if (shiftF3AtTheTitle) model.keyboard.press(keys::function(3, modifier::kShift));
  model.keyboard.type("a\r50\r0\r100\r3.5\r100\r");
  model.keyboard.whenScreenShows("END   Restart").press(keys::up());
  EXPECT_EQ(testing::runProgram(model), std::nullopt);
  return model.rows();
}

const std::string kDesignEntry = "a\r50\r0\r100\r3.5\r100\r";
const std::string kUp = "\x1b[A";
const std::string kShiftF3 = "\x1b[1;2R";
const std::string kAttributes = "\x1b[?62;22c";
const std::string kTopLeft = "\x1b[1;1R";  // the cursor at the top left when the program started

TEST(LateCursorReport, IsNoKeyOnTheHeadlessDevices) {
  const std::vector<std::string> expected = modelRows(false);
  ASSERT_NE(expected, modelRows(true)) << "F3 read from the answer would show";
  const struct {
    const char* name;
    std::vector<std::pair<milliseconds, std::string>> bytes;
  } cases[] = {
      {"after 0.5 s", {{milliseconds(500), kTopLeft}, {milliseconds(510), kAttributes}}},
      {"after 2 s", {{milliseconds(2000), kTopLeft + kAttributes}}},
      {"after DA1's answer", {{milliseconds(5), kAttributes}, {milliseconds(800), kTopLeft}}},
      // The same bytes as Ctrl+F3: the cursor stood after a prompt on the top row.
      {"of row 1, column 5, after 2 s",
       {{milliseconds(5), kAttributes}, {milliseconds(2000), "\x1b[1;5R"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = c.bytes;
    bytes.push_back({milliseconds(3000), kDesignEntry});
    bytes.push_back({milliseconds(4000), kUp});
    EXPECT_TRUE(screenIs(rowsAfterBytes(bytes), expected)) << "C1 went up by 1 pF";
  }
}

TEST(LateCursorReport, LeavesShiftF3AtTheTitleItsActionOnTheHeadlessDevices) {
  const std::vector<std::string> expected = modelRows(true);
  for (const int lateMs : {500, 2000}) {
    SCOPED_TRACE(std::to_string(lateMs) + " ms late");
    EXPECT_TRUE(screenIs(rowsAfterBytes({{milliseconds(5), kAttributes},
                                         {milliseconds(lateMs), kTopLeft},
                                         {milliseconds(2500), kShiftF3},
                                         {milliseconds(3000), kDesignEntry},
                                         {milliseconds(4000), kUp}}),
                         expected))
        << "C1 went up by 0.1 pF";
  }
}

TEST(LateCursorReport, ShiftF3AtTheTitleActsInARealTerminal) {
  e2e::ProgramCopy copy("shift-f3", false);
  auto pane = copy.start();
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"S-F3"});
  ASSERT_TRUE(e2e::enterDesignedNetwork(*pane));
  pane->keys({"Up"});
  ASSERT_TRUE(pane->waitFor(" 909.6 pF"));
  EXPECT_TRUE(screenIs(pane->rows(), modelRows(true)));
  pane->keys({"Escape"});
  ASSERT_TRUE(copy.finished());
  EXPECT_EQ(copy.status(), "0\n");
}

}  // namespace
}  // namespace peldor
