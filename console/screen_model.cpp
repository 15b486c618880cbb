// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model's writing rules.
#include "console/screen_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace peldor {
namespace {
// Applies printed text to the cell image and keeps track of what the display has yet to show.
// printText may first move to a new row, then write stores runs of printable characters directly
// and hands the rest to writeCharacter, one at a time. Code that changes a cell must also add its
// row to changedRows_, or takeChangedRows will not report it.
constexpr int kScrollBottom = 24;  // rows 1 to 24 scroll; row 25 never does
// One past the last column: a full row leaves the cursor here, and the line ends only when
// something more is written.
constexpr int kPendingWrap = kColumns + 1;
}  // namespace

Cell ScreenModel::blank() const {
  // Only the low three bits of the background reach a cell, so 9 is stored as 1.
  return Cell{' ', static_cast<std::uint8_t>(foreground_),
              static_cast<std::uint8_t>(background_ & 7)};
}

void ScreenModel::clear() {
  fillCells(image_.cells.data(), image_.cells.size(), blank());
  changedRows_ = RowSet::all();
  image_.cursorRow = 1;
  image_.cursorColumn = 1;
}

void ScreenModel::moveCursor(int row, int column) {
  image_.cursorRow = row;
  image_.cursorColumn = column;
}

void ScreenModel::setColours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

int ScreenModel::printText(std::string_view text, bool withLineEnd) {
  // Four columns before the last, room is 5: five characters stay on the row, six start a new one.
  // At column 1 a new row would give no more room, so long text just wraps.
  const int room = image_.cursorColumn > kColumns ? 0 : kPendingWrap - image_.cursorColumn;
  if (image_.cursorColumn != 1 && static_cast<int>(text.size()) > room) lineEnd();
  const int bells = write(text);
  if (withLineEnd) lineEnd();
  return bells;
}

int ScreenModel::write(std::string_view text) {
  int bells = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of printable characters on the cursor's row goes in at once.
    const std::size_t room = image_.cursorColumn <= kColumns
                                 ? static_cast<std::size_t>(kPendingWrap - image_.cursorColumn)
                                 : 0;
    std::size_t end = i;
    if (room > 0) {
      const std::size_t stop = std::min(text.size(), i + room);
      const std::uint32_t colours = blank().word() & ~0xFFu;
      Cell* cell = &image_.at(image_.cursorRow, image_.cursorColumn);
      // Eight characters at a time while none of them is under 32 (no borrow reaches a byte's
      // top bit unless some byte is below 32; bytes from 128 up keep their top bit out).
      for (; end + 8 <= stop; end += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + end, sizeof eight);
        // A byte of 10 stops the loop: less 32 it becomes 0xEA, with the top bit set. For 200 the
        // top bit is masked out by ~eight.
        if (((eight - 0x2020202020202020u) & ~eight & 0x8080808080808080u) != 0) break;
        // Byte k of the text is taken from bits 8k upwards, which relies on little-endian order.
        for (std::size_t k = 0; k < 8; ++k)
          cell[end - i + k] =
              Cell::ofWord(colours | static_cast<std::uint32_t>(eight >> 8 * k & 0xFF));
      }
      for (; end < stop; ++end) {
        const auto c = static_cast<unsigned char>(text[end]);
        if (c < 32) break;
        cell[end - i] = Cell::ofWord(colours | c);
      }
    }
    if (end > i) {
      image_.cursorColumn += static_cast<int>(end - i);
      changedRows_.add(image_.cursorRow);
      i = end;
      continue;
    }
    // Reached by a control character, or by a printable one at the pending wrap, where putGlyph
    // ends the line first.
    bells += writeCharacter(static_cast<unsigned char>(text[i++])) ? 1 : 0;
  }
  return bells;
}

bool ScreenModel::writeCharacter(unsigned char c) {
  switch (c) {
    case 7:
      return true;
    case 9:  // blanks to the next of columns 9, 17, 25, ..., at least one
      // Column 9 gets eight blanks, up to 17; column 16 gets one.
      do putGlyph(' ');
      while ((image_.cursorColumn - 1) % 8 != 0);
      return false;
    case 10:
    case 13:
      lineEnd();
      return false;
    case 11:
      moveCursor(1, 1);
      return false;
    case 12:
      clear();
      return false;
    case 28:  // cursor right, left, up, down, within the screen
      if (image_.cursorColumn < kColumns) ++image_.cursorColumn;
      return false;
    case 29:
      // From the pending wrap the cursor counts as on the last column, so it lands one before
      // that.
      if (image_.cursorColumn > 1)
        image_.cursorColumn = std::min(image_.cursorColumn, kColumns) - 1;
      return false;
    case 30:
      if (image_.cursorRow > 1) --image_.cursorRow;
      return false;
    case 31:
      if (image_.cursorRow < kScrollBottom) ++image_.cursorRow;
      return false;
    default:
      putGlyph(c);
      return false;
  }
}

void ScreenModel::putGlyph(unsigned char glyph) {
  if (image_.cursorColumn > kColumns) lineEnd();
  Cell& cell = image_.at(image_.cursorRow, image_.cursorColumn);
  cell = blank();
  cell.glyph = glyph;
  changedRows_.add(image_.cursorRow);
  ++image_.cursorColumn;
}

void ScreenModel::lineEnd() {
  image_.cursorColumn = 1;
  // Row 25 takes this branch too: rows 1 to 24 scroll and the cursor goes to row 24.
  if (image_.cursorRow >= kScrollBottom) {
    scroll();
    image_.cursorRow = kScrollBottom;
  } else {
    ++image_.cursorRow;
  }
}

void ScreenModel::scroll() {
  auto rowStart = [this](int row) { return image_.cells.begin() + (row - 1) * kColumns; };
  // The end of the range is the start of row 25, which stays untouched. Copying forward never
  // overwrites a row still to be read.
  std::copy(rowStart(2), rowStart(kScrollBottom + 1), rowStart(1));
  fillCells(&image_.at(kScrollBottom, 1), kColumns, blank());
  changedRows_.addRange(1, kScrollBottom);
}

void ScreenModel::tabTo(int column) {
  // Columns past the width wrap round, so kColumns + 5 becomes 5; zero and below become 1.
  const int target = ((std::max(column, 1) - 1) % kColumns) + 1;
  if (image_.cursorColumn > target) lineEnd();
  while (image_.cursorColumn < target) putGlyph(' ');
}

bool ScreenModel::hasUnshownChanges() const {
  if (!changedRows_.empty() || image_.cursorShape != shownShape_) return true;
  // A hidden cursor is not shown anywhere.
  return image_.cursorShape != CursorShape::Hidden &&
         (image_.cursorRow != shownRow_ || image_.cursorColumn != shownColumn_);
}

RowSet ScreenModel::takeChangedRows() {
  const RowSet rows = changedRows_;
  // Rows and cursor are marked as shown together, so a caller that drops the returned set loses
  // those changes.
  changedRows_ = RowSet{};
  shownRow_ = image_.cursorRow;
  shownColumn_ = image_.cursorColumn;
  shownShape_ = image_.cursorShape;
  return rows;
}

}  // namespace peldor
