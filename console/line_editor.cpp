// SPDX-License-Identifier: GPL-3.0-or-later
// Editing one typed line.
#include "console/line_editor.h"

#include <algorithm>
#include <cctype>

namespace peldor {
namespace {

constexpr std::size_t kMaxLineLength = 255;
constexpr int kLastScrollRow = 24;

namespace scan {
constexpr std::uint8_t kF1 = 0x3B, kF10 = 0x44, kF11 = 0x57, kF12 = 0x58;
constexpr std::uint8_t kHome = 0x47, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F;
constexpr std::uint8_t kInsert = 0x52, kDelete = 0x53, kEnter = 0x1C;
}  // namespace scan

namespace ctrl {
constexpr unsigned char kC = 3, kB = 2, kE = 5, kF = 6, kK = 11, kN = 14, kR = 18, kT = 20, kU = 21;
constexpr unsigned char kBackspace = 8, kTab = 9, kCtrlEnter = 10, kEnter = 13, kEsc = 27;
}  // namespace ctrl

bool isWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool isFunctionKey(std::uint8_t scanCode) {
  return (scanCode >= scan::kF1 && scanCode <= scan::kF10) || scanCode == scan::kF11 ||
         scanCode == scan::kF12;
}

}  // namespace

// A start in the pending wrap (column 81) is kept as it is: the first character goes to the next
// row, and an empty answer leaves the wrap for the prompt's own line end.
LineEditor::LineEditor(ScreenModel& screen)
    : screen_(screen),
      startRow_(screen.row()),
      startColumn_(screen.column()),
      nextRow_(std::min(startRow_ + 1, kRows)) {
  screen_.setCursorShape(CursorShape::Underline);
}

LineEditor::Result LineEditor::handle(const KeyPress& press) {
  // The keypad's Enter and the digits of Num Lock are characters like any other.
  if (press.character != kNoCharacter && !(press.modifiers & modifier::kAlt))
    return handleCharacter(static_cast<unsigned char>(press.character));
  return handleKey(press);
}

LineEditor::Result LineEditor::handleCharacter(unsigned char c) {
  const std::size_t old = line_.size();
  switch (c) {
    case ctrl::kEnter:
      return Result::Accepted;
    case ctrl::kC:
      return Result::Break;
    case ctrl::kCtrlEnter:
    case ctrl::kT:  // no function-key label row is offered
      return Result::Continue;
    case ctrl::kBackspace:
      if (position_ == 0) return Result::Continue;
      line_.erase(--position_, 1);
      redraw(old);
      return Result::Continue;
    case ctrl::kTab:
      return insertCharacters(' ', 8 - position_ % 8);
    case ctrl::kEsc:
    case ctrl::kU:
      line_.clear();
      position_ = 0;
      setInsert(false);
      redraw(old);
      return Result::Continue;
    case ctrl::kB:
      moveWordLeft();
      return Result::Continue;
    case ctrl::kF:
      moveWordRight();
      return Result::Continue;
    case ctrl::kK:
      position_ = 0;
      setInsert(false);
      placeCursor(position_);
      return Result::Continue;
    case ctrl::kN:
      position_ = line_.size();
      setInsert(false);
      placeCursor(position_);
      return Result::Continue;
    case ctrl::kE:
      line_.erase(position_);
      setInsert(false);
      redraw(old);
      return Result::Continue;
    case ctrl::kR:
      setInsert(!insert_);
      return Result::Continue;
    default:
      if (c < 32) return Result::Refused;
      return insertCharacters(c, 1);
  }
}

LineEditor::Result LineEditor::handleKey(const KeyPress& press) {
  if (isFunctionKey(press.scanCode)) return Result::Continue;
  const bool ctrlHeld = (press.modifiers & modifier::kCtrl) != 0;
  const bool altHeld = (press.modifiers & modifier::kAlt) != 0;
  if (altHeld) return Result::Refused;
  const std::size_t old = line_.size();
  switch (press.scanCode) {
    case scan::kLeft:
      if (ctrlHeld) return handleCharacter(ctrl::kB);
      if (position_ > 0) --position_;
      setInsert(false);
      placeCursor(position_);
      return Result::Continue;
    case scan::kRight:
      if (ctrlHeld) return handleCharacter(ctrl::kF);
      if (position_ < line_.size()) ++position_;
      setInsert(false);
      placeCursor(position_);
      return Result::Continue;
    case scan::kHome:
      return ctrlHeld ? Result::Refused : handleCharacter(ctrl::kK);
    case scan::kEnd:
      return handleCharacter(ctrlHeld ? ctrl::kE : ctrl::kN);
    case scan::kInsert:
      return ctrlHeld ? Result::Refused : handleCharacter(ctrl::kR);
    case scan::kDelete:
      if (ctrlHeld) return Result::Refused;
      if (position_ < line_.size()) line_.erase(position_, 1);
      redraw(old);
      return Result::Continue;
    case scan::kEnter:
      return ctrlHeld ? Result::Continue : Result::Accepted;
    default:
      return Result::Refused;
  }
}

LineEditor::Result LineEditor::insertCharacters(unsigned char c, std::size_t count) {
  const std::size_t old = line_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (insert_ || position_ == line_.size()) {
      if (line_.size() >= kMaxLineLength) {
        redraw(old);
        return Result::Refused;
      }
      line_.insert(position_, 1, static_cast<char>(c));
    } else {
      line_[position_] = static_cast<char>(c);
    }
    ++position_;
  }
  redraw(old);
  return Result::Continue;
}

void LineEditor::moveWordLeft() {
  while (position_ > 0 && !isWordCharacter(line_[position_ - 1])) --position_;
  while (position_ > 0 && isWordCharacter(line_[position_ - 1])) --position_;
  setInsert(false);
  placeCursor(position_);
}

void LineEditor::moveWordRight() {
  while (position_ < line_.size() && isWordCharacter(line_[position_])) ++position_;
  while (position_ < line_.size() && !isWordCharacter(line_[position_])) ++position_;
  setInsert(false);
  placeCursor(position_);
}

void LineEditor::setInsert(bool on) {
  insert_ = on;
  screen_.setCursorShape(on ? CursorShape::HalfBlock : CursorShape::Underline);
}

// Rewrites the line from its start, blanking what a shorter line left behind.
void LineEditor::redraw(std::size_t oldLength) {
  writeLine(std::max(oldLength, line_.size()));
  placeCursor(position_);
}

void LineEditor::writeLine(std::size_t length) {
  screen_.moveCursor(startRow_, startColumn_);
  for (std::size_t i = 0; i < length; ++i) {
    placeCursor(i);
    screen_.putGlyph(i < line_.size() ? static_cast<unsigned char>(line_[i]) : ' ');
  }
}

// The first row of the line holds what fits after its start; the rest follow on the rows from
// nextRow_ on, and reaching one past the scrolling area scrolls it.
void LineEditor::placeCursor(std::size_t position) {
  const int offset = startColumn_ - 1 + static_cast<int>(position);
  const int rowOfLine = offset / kColumns;
  int row = startRow_;
  if (rowOfLine > 0) {
    for (row = nextRow_ + rowOfLine - 1; row > kLastScrollRow; --row) scrollUp();
  }
  screen_.moveCursor(row, offset % kColumns + 1);
}

// The scroll carries the line up with it, unless it began on the bottom row, which never scrolls.
void LineEditor::scrollUp() {
  screen_.moveCursor(kLastScrollRow, 1);
  screen_.lineEnd();
  if (startRow_ <= kLastScrollRow) --startRow_;
  --nextRow_;
}

// Leaves the cursor just after the last character, in the pending wrap where the line fills its
// last row.
void LineEditor::finish() {
  writeLine(line_.size());
  screen_.setCursorShape(CursorShape::Hidden);
}

}  // namespace peldor
