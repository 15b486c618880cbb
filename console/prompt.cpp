// SPDX-License-Identifier: GPL-3.0-or-later
// Typed input: the prompts with their re-prompts, and reading a key without waiting.
#include "console/console.h"
#include "console/conversion.h"

namespace peldor {

// Turns queued key presses into answers for a caller. promptNumber and promptText both get their
// line from editLine, which waits until a line is accepted, and ask again until the conversion
// succeeds; readKeyNoWait takes a single press from the same type-ahead queue. These three pass a
// step boundary before they look at the queue, and editLine also checks for a break before each
// wait.
std::string Console::editLine() {
  LineEditor editor(screen_);
  for (;;) {
    while (typeAhead_.empty()) {
      checkBreak();
      awaitPresses(std::nullopt);
    }
    const KeyPress press = typeAhead_.front();
    typeAhead_.pop_front();
    switch (editor.handle(press)) {
      case LineEditor::Result::Accepted:
        editor.finish();
        return editor.text();
      case LineEditor::Result::Refused:
        devices_.tones.bell();
        break;
      case LineEditor::Result::Break:
        breakRequested_ = true;
        checkBreak();
        break;
      case LineEditor::Result::Continue:
        break;
    }
  }
}

float Console::promptNumber(std::string_view prompt) {
  stepBoundary();
  for (;;) {
    screen_.write(prompt);
    const std::string line = editLine();
    screen_.lineEnd();
    const NumberConversion number = convertNumber(line);
    if (number.status == NumberStatus::Ok) return number.value;
    // Only these two failures are named; any other goes straight to the redo message.
    if (number.status == NumberStatus::Overflow || number.status == NumberStatus::TypeMismatch) {
      screen_.lineEnd();
      screen_.write(number.status == NumberStatus::Overflow ? "Overflow" : "Type mismatch");
    }
    screen_.lineEnd();
    screen_.write("Redo from start");
    screen_.lineEnd();
  }
}

std::string Console::promptText(std::string_view prompt) {
  stepBoundary();
  for (;;) {
    screen_.write(prompt);
    const std::string line = editLine();
    screen_.lineEnd();
    if (std::optional<std::string> text = convertText(line)) return *text;
    screen_.lineEnd();
    screen_.write("Redo from start");
    screen_.lineEnd();
  }
}

std::string Console::readKeyNoWait() {
  stepBoundary();
  // A loop that reads again with nothing typed and nothing due is waiting for a key: block
  // until one comes instead of spinning.
  if (typeAhead_.empty() && lastReadWasEmpty_ && !keys_.anyDue()) {
    awaitPresses(std::nullopt);
  }
  if (typeAhead_.empty()) {
    lastReadWasEmpty_ = true;
    return {};
  }
  // Clearing the flag gives a polling loop one empty read after each key before it blocks again.
  lastReadWasEmpty_ = false;
  const KeyPress press = typeAhead_.front();
  typeAhead_.pop_front();
  if (press.character != kNoCharacter) return std::string(1, static_cast<char>(press.character));
  // The length tells the caller what came: 0 for nothing, 1 for a character, 2 for NUL and a scan
  // code.
  return std::string{'\0', static_cast<char>(press.scanCode)};
}

}  // namespace peldor
