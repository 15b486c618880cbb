// SPDX-License-Identifier: GPL-3.0-or-later
// The console the program is written against: the 80 x 25 screen and printing, key events and
// step boundaries, the type-ahead buffer, tones, one text file, program control and typed input.
// It owns every piece of console state; the devices only show it and deliver presses and time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/blanks.h"
#include "console/key_events.h"
#include "console/line_editor.h"
#include "console/ring_buffer.h"
#include "console/screen_model.h"
#include "console/text_file.h"
#include "platform/devices.h"

namespace peldor {

// How a run ended. Thrown by the operations that end it, caught where runs are started.
enum class RunOutcome { Ended, Restarted, FatalError, Break };
struct RunEnded {
  RunOutcome outcome;
};

// Exit status of the process after a run that ended so.
int exitStatusFor(RunOutcome outcome);

// The console operations that can fail; each has its own location in the fatal error report.
enum class Operation : std::uint8_t {
  ClearScreen,
  MoveCursor,
  SetColours,
  PrintText,
  PrintNumber,
  TabTo,
  Spaces,
  DefineUserKey,
  EnableKeyTrap,
  SetKeyAction,
  PlayTone,
  OpenForReading,
  ReadLine,
  StartAfresh,
};

class Console {
 public:
  explicit Console(Devices devices);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Starts a run: no key defined, trapped or bound, nothing pending, no file open, no tone,
  // colours 7 on 0, cursor hidden. The screen and the type-ahead buffer carry over.
  void beginRun();

  // Screen and printing. Text is code page 437 bytes (see platform/cp437.h for literals).
  void clearScreen();
  void moveCursor(int row, int column);
  void setColours(int foreground, int background);
  void printText(std::string_view text, bool lineEnd);
  void printNumber(float value, std::string_view picture, bool lineEnd);
  void tabTo(int column);
  Blanks spaces(int count);

  // Key events.
  void defineUserKey(int key, std::uint8_t modifiers, std::uint8_t scanCode);
  void enableKeyTrap(int key);
  void setKeyAction(int key, KeyAction action);
  // The check before every step of the program: may run one key action.
  void stepBoundary();
  // The idle state: step boundaries and nothing else, blocking while nothing is due.
  [[noreturn]] void idle();

  // Tones.
  void playTone(int frequencyHz, float ticks);
  void beep();

  // The one text file.
  void openForReading(const std::string& path);
  std::string readLine();
  bool atEndOfFile();
  void closeFile();

  // Program control.
  [[noreturn]] void startAfresh(std::string_view programName);
  [[noreturn]] void endProgram();
  [[noreturn]] void fatalError(std::string_view message, Operation where);

  // Typed input.
  float promptNumber(std::string_view prompt);
  std::string promptText(std::string_view prompt);
  std::string readKeyNoWait();

  // For devices and tests.
  const ScreenImage& screen() const { return screen_.image(); }
  int foreground() const { return screen_.foreground(); }
  int background() const { return screen_.background(); }
  std::size_t typeAheadSize() const { return typeAhead_.size(); }
  std::uint64_t stepBoundaryCount() const { return stepBoundaries_; }

 private:
  // Tells the display what changed, if anything did. The console renders when it is about to
  // wait and when work has gone on long without a render, so that a key action reaches the
  // terminal once, in its final form.
  void render();
  // At one step boundary in so many: renders when work has gone on long without a render. Out
  // of line, as the rest of a step boundary's rare work, so that the boundary that has nothing
  // to do saves and restores no registers for it.
  [[gnu::noinline]] void renderIfLongAtWork();
  // Takes what the keyboard has; most step boundaries find nothing, and cost no more than that.
  void takePresses();
  // Key events to their queues, the rest to the type-ahead buffer, Ctrl+Break to its flag. Out
  // of line, for the same reason.
  [[gnu::noinline]] void classifyArrivals();
  void runDueAction();
  // Waits for input or the deadline and takes what came, as events and typed keys.
  void awaitPresses(std::optional<Nanos> deadline);
  void waitForTone();
  void checkBreak();
  std::string editLine();
  [[noreturn]] void finishReport(RunOutcome outcome);
  void stopTone();

  Devices devices_;
  ScreenModel screen_;
  KeyEvents keys_;
  RingBuffer<KeyPress, 64> typeAhead_;
  bool breakRequested_ = false;
  std::optional<Nanos> toneEnd_;
  TextFile file_;
  std::uint64_t stepBoundaries_ = 0;
  bool lastReadWasEmpty_ = false;
  std::vector<KeyPress> arrivals_;
  Nanos workSince_{0};  // the end of the last wait, or of the last render during long work
};

}  // namespace peldor
