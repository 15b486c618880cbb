// SPDX-License-Identifier: GPL-3.0-or-later
// The console's screen operations, key events, tones, file and program control. Typed input is
// in prompt.cpp and line_editor.cpp.
#include "console/console.h"

#include <cmath>
#include <cstdio>

#include "console/picture.h"

namespace peldor {
namespace {

// Carries out a program's screen, key, tone and file operations on the devices it is given.
// Operations such as printText() and playTone() start with stepBoundary(), which takes in key
// presses, may run one due key action and shows pending output during long work. Presses pass
// through arrivals_ into the break flag, a key trap or typeAhead_, while output gathers in screen_
// until render(). A run ends by throwing RunEnded, and beginRun() must come before the next one to
// reset the shared state.
constexpr double kNanosPerTick = 1e9 / 18.2;
constexpr Nanos kReportPause{400'000'000};
constexpr const char* kIllegalFunctionCall = "Illegal function call";
// Work that goes on longer than this without a wait shows what it has done so far. The clock is
// looked at only every so many step boundaries, which are far less than a millisecond apart.
constexpr Nanos kLongWork{10'000'000};
constexpr std::uint64_t kBoundariesPerClockLook = 32;

// Each operation that can fail has its own fixed place in the report.
std::string locationOf(Operation where) {
  // Nine characters and the terminator fit. An operation numbered 2 gives 0x40 + 0x2C, so the text
  // is 1A2F:006C.
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", 0x1A2F, 0x0040 + 0x16 * static_cast<int>(where));
  return text;
}

}  // namespace

// A break gives 130, the status shells use for a program stopped by an interrupt (128 + 2).
int exitStatusFor(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Ended:
    case RunOutcome::Restarted:
      return 0;
    case RunOutcome::FatalError:
      return 1;
    case RunOutcome::Break:
      return 130;
  }
  return 1;
}

Console::Console(Devices devices) : devices_(devices) {}

void Console::beginRun() {
  keys_.reset();
  breakRequested_ = false;
  file_.close();
  stopTone();
  screen_.setColours(7, 0);
  screen_.setCursorShape(CursorShape::Hidden);
  lastReadWasEmpty_ = false;
  workSince_ = devices_.clock.now();
}

void Console::render() {
  if (!screen_.hasUnshownChanges()) return;
  devices_.display.show(screen_.image(), screen_.takeChangedRows());
}

// The clock is read only when there is something to show. Resetting workSince_ spaces these
// refreshes at least 10 ms apart.
void Console::renderIfLongAtWork() {
  if (!screen_.hasUnshownChanges() || devices_.clock.now() - workSince_ < kLongWork) return;
  render();
  workSince_ = devices_.clock.now();
}

// ---- Screen and printing ----

void Console::clearScreen() {
  stepBoundary();
  screen_.clear();
}

void Console::moveCursor(int row, int column) {
  stepBoundary();
  // Positions count from 1. fatalError() throws, so screen_ never receives a position outside the
  // screen.
  if (row < 1 || row > kRows || column < 1 || column > kColumns)
    fatalError(kIllegalFunctionCall, Operation::MoveCursor);
  screen_.moveCursor(row, column);
}

void Console::setColours(int foreground, int background) {
  stepBoundary();
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    fatalError(kIllegalFunctionCall, Operation::SetColours);
  screen_.setColours(foreground, background);
}

void Console::printText(std::string_view text, bool lineEnd) {
  stepBoundary();
  // The screen reports how many bell characters the text held; they sound after the text has been
  // placed.
  const int bells = screen_.printText(text, lineEnd);
  for (int i = 0; i < bells; ++i) devices_.tones.bell();
}

void Console::printNumber(float value, std::string_view picture, bool lineEnd) {
  stepBoundary();
  const std::optional<PictureShape> shape = shapeOf(picture);
  if (!shape) fatalError(kIllegalFunctionCall, Operation::PrintNumber);
  screen_.write(formatPicture(value, *shape).text());
  if (lineEnd) screen_.lineEnd();
}

void Console::tabTo(int column) {
  stepBoundary();
  screen_.tabTo(column);
}

Blanks Console::spaces(int count) {
  stepBoundary();
  // The test must precede the cast, which would turn -1 into an enormous count.
  if (count < 0) fatalError(kIllegalFunctionCall, Operation::Spaces);
  return Blanks(static_cast<std::size_t>(count));
}

// ---- Key events ----

void Console::defineUserKey(int key, std::uint8_t modifiers, std::uint8_t scanCode) {
  stepBoundary();
  // Only user keys can be defined, so the lower limit is higher in purpose than the one for traps
  // and actions, which start at kFirstKey.
  if (key < kFirstUserKey || key > kLastKey)
    fatalError(kIllegalFunctionCall, Operation::DefineUserKey);
  keys_.define(key, modifiers, scanCode);
}

void Console::enableKeyTrap(int key) {
  stepBoundary();
  if (key < kFirstKey || key > kLastKey) fatalError(kIllegalFunctionCall, Operation::EnableKeyTrap);
  keys_.enableTrap(key);
}

void Console::setKeyAction(int key, KeyAction action) {
  stepBoundary();
  if (key < kFirstKey || key > kLastKey) fatalError(kIllegalFunctionCall, Operation::SetKeyAction);
  keys_.setAction(key, std::move(action));
}

void Console::takePresses() {
  arrivals_.clear();
  devices_.keyboard.takePresses(arrivals_);
  if (!arrivals_.empty()) classifyArrivals();
}

// The order decides who gets a press: a break goes to neither traps nor type-ahead, and a trapped
// key is never also read as input. A break only sets a flag here; checkBreak() acts on it later.
// Several presses lost in one batch sound one bell.
void Console::classifyArrivals() {
  bool dropped = false;
  for (const KeyPress& press : arrivals_) {
    if (press.isBreak) {
      breakRequested_ = true;
    } else if (!keys_.trap(press)) {
      if (!typeAhead_.full())
        typeAhead_.push_back(press);
      else
        dropped = true;
    }
  }
  if (dropped) devices_.tones.bell();
}

// Presses are taken before the marks are tested, so a key that has just arrived can act at this
// same boundary. At most one action is started here, and it may itself call console operations
// that come back to this function.
void Console::stepBoundary() {
  if (++stepBoundaries_ % kBoundariesPerClockLook == 0) renderIfLongAtWork();
  takePresses();
  if (!keys_.anyMarked()) return;
  keys_.collect();
  runDueAction();
}

void Console::runDueAction() {
  const std::optional<int> key = keys_.takeDue();
  if (!key) return;
  lastReadWasEmpty_ = false;
  // A copy, so that an action that assigns a new action to its own key does not destroy the
  // function while it runs.
  const KeyAction action = keys_.action(*key);
  action();
  keys_.finished(*key);
}

// Leaves only by an exception, such as the RunEnded of a key action. Since a boundary runs one
// action at most, the wait is skipped while another is due.
void Console::idle() {
  for (;;) {
    stepBoundary();
    if (!keys_.anyDue()) awaitPresses(std::nullopt);
  }
}

// Output is shown before sleeping, or the user would wait at an outdated screen. Time spent
// waiting does not count as work, so workSince_ restarts afterwards. Without a deadline the wait
// has no time limit.
void Console::awaitPresses(std::optional<Nanos> deadline) {
  render();
  devices_.keyboard.waitForInput(deadline);
  workSince_ = devices_.clock.now();
  takePresses();
  keys_.collect();
}

// ---- Tones ----

void Console::stopTone() {
  if (toneEnd_) devices_.tones.stop();
  toneEnd_.reset();
}

void Console::waitForTone() {
  // Key input can end a wait early, hence the loop. Presses are collected meanwhile but no action
  // runs, and a break leaves through checkBreak().
  while (toneEnd_ && devices_.clock.now() < *toneEnd_) {
    checkBreak();
    awaitPresses(*toneEnd_);
  }
  toneEnd_.reset();
}

void Console::playTone(int frequencyHz, float ticks) {
  stepBoundary();
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(ticks >= 0 && ticks < 65536)) fatalError(kIllegalFunctionCall, Operation::PlayTone);
  if (ticks == 0) {
    stopTone();
    return;
  }
  checkBreak();
  // Waits for the previous tone and not for this one: the call returns while its own tone still
  // sounds, and the next tone or beep waits in turn.
  waitForTone();
  // Two ticks at 18.2 a second become 109,890,110 ns, about 0.11 s.
  const Nanos duration{std::llround(static_cast<double>(ticks) * kNanosPerTick)};
  devices_.tones.start(frequencyHz, duration);
  toneEnd_ = devices_.clock.now() + duration;
}

void Console::beep() {
  stepBoundary();
  checkBreak();
  waitForTone();
  devices_.tones.bell();
}

// ---- The text file ----

void Console::openForReading(const std::string& path) {
  stepBoundary();
  switch (file_.open(path)) {
    case FileError::None:
      return;
    case FileError::PathNotFound:
      fatalError("Path not found", Operation::OpenForReading);
    case FileError::AccessDenied:
      fatalError("Path/File access error", Operation::OpenForReading);
    default:
      fatalError("File not found", Operation::OpenForReading);
  }
}

std::string Console::readLine() {
  stepBoundary();
  std::string line;
  // A closed file is reported just like one that has run out; the first test keeps it from being
  // read.
  if (!file_.isOpen() || file_.readLine(line) == FileError::PastEnd)
    fatalError("Input past end of file", Operation::ReadLine);
  return line;
}

bool Console::atEndOfFile() {
  stepBoundary();
  // No open file counts as being at the end, so a loop that reads until the end stops before
  // readLine() could fail.
  return !file_.isOpen() || file_.atEnd();
}

void Console::closeFile() {
  stepBoundary();
  file_.close();
}

// ---- Program control ----

void Console::startAfresh(std::string_view) {
  stepBoundary();
  // A new run of this program in the same process: nothing is looked up or started from disk.
  file_.close();
  stopTone();
  throw RunEnded{RunOutcome::Restarted};
}

void Console::endProgram() {
  stepBoundary();
  file_.close();
  stopTone();
  // The exception skips any later refresh, so the last output has to be shown first.
  render();
  throw RunEnded{RunOutcome::Ended};
}

// Does not return, and callers rely on that. It writes to screen_ directly instead of through
// printText(), so no key action can run in the middle of the report.
void Console::fatalError(std::string_view message, Operation where) {
  screen_.setCursorShape(CursorShape::Hidden);
  screen_.lineEnd();
  std::string report(message);
  report += " in module PELDOR   at address " + locationOf(where);
  screen_.write(report);
  screen_.lineEnd();
  screen_.lineEnd();
  screen_.write("Hit any key to return to system");
  finishReport(RunOutcome::FatalError);
}

// Returns at once when no break is pending; otherwise the run ends here, dropping what was typed
// ahead.
void Console::checkBreak() {
  if (!breakRequested_) return;
  typeAhead_.clear();
  screen_.setCursorShape(CursorShape::Hidden);
  screen_.write("*Break*");
  screen_.lineEnd();
  screen_.write("Hit any key to return to system");
  finishReport(RunOutcome::Break);
}

void Console::finishReport(RunOutcome outcome) {
  render();
  // A short pause, so that keys already on their way are not taken as the answer.
  const Nanos pauseEnd = devices_.clock.now() + kReportPause;
  // Presses that arrive in these 400 ms are taken and discarded; each one may end a wait early, so
  // the clock decides when to stop.
  while (devices_.clock.now() < pauseEnd) {
    devices_.keyboard.waitForInput(pauseEnd);
    arrivals_.clear();
    devices_.keyboard.takePresses(arrivals_);
  }
  typeAhead_.clear();
  // Presses are read straight from the keyboard, not through classifyArrivals(), so a trapped key
  // or another break also counts as the answer.
  for (;;) {
    arrivals_.clear();
    devices_.keyboard.takePresses(arrivals_);
    if (!arrivals_.empty()) break;
    devices_.keyboard.waitForInput(std::nullopt);
  }
  screen_.lineEnd();
  render();
  // The file and the tone are released before the throw, as nothing after it in this function
  // runs.
  file_.close();
  stopTone();
  throw RunEnded{outcome};
}

}  // namespace peldor
