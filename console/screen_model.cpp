// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model's writing rules.
#include "console/screen_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace peldor {
namespace {
constexpr int kScrollBottom = 24;  // rows 1 to 24 scroll; row 25 never does

// The control characters (under 32) among eight bytes, as the top bit of each one's byte in the
// lowest that is flagged: no borrow reaches a byte's top bit unless some byte is below 32, and
// bytes from 128 up keep their top bit out.
std::uint64_t controlsIn(const char* text) {
  std::uint64_t eight;
  std::memcpy(&eight, text, sizeof eight);
  return (eight - 0x2020202020202020u) & ~eight & 0x8080808080808080u;
}

// How many of the first `limit` characters come before the first control character.
std::size_t printableRun(const char* text, std::size_t limit) {
  std::size_t n = 0;
  for (; n + 8 <= limit; n += 8)
    if (const std::uint64_t controls = controlsIn(text + n); controls != 0)
      return n + static_cast<std::size_t>(__builtin_ctzll(controls)) / 8;
  if (n == limit) return n;
  if (limit >= 8) {
    // The last eight, overlapping those already looked at, which hold no control character.
    const std::uint64_t controls = controlsIn(text + limit - 8);
    return controls == 0 ? limit
                         : limit - 8 + static_cast<std::size_t>(__builtin_ctzll(controls)) / 8;
  }
  while (n < limit && static_cast<unsigned char>(text[n]) >= 32) ++n;
  return n;
}

// Cells of one colour for `Width` glyph bytes. Through local blocks of fixed size, so that the
// compiler widens the bytes many at a time.
template <std::size_t Width>
void putBlock(Cell* cells, const char* text, std::uint32_t colours) {
  std::array<std::uint32_t, Width> words;
  for (std::size_t k = 0; k < Width; ++k) words[k] = colours | static_cast<unsigned char>(text[k]);
  std::memcpy(static_cast<void*>(cells), words.data(), sizeof words);
}

// Cells for the printable characters that begin the first `limit` of text; returns how many.
// Sixteen at a time while none is a control character; the rest in whole blocks too, the last
// overlapping the one before it, which writes some cells twice with the same value.
std::size_t putPrintable(Cell* cells, const char* text, std::size_t limit, std::uint32_t colours) {
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kHalf = kBlock / 2;
  std::size_t n = 0;
  for (; n + kBlock <= limit && (controlsIn(text + n) | controlsIn(text + n + kHalf)) == 0;
       n += kBlock)
    putBlock<kBlock>(cells + n, text + n, colours);
  const std::size_t end = n + printableRun(text + n, limit - n);
  if (end == n) return end;
  if (end >= kBlock) {
    putBlock<kBlock>(cells + end - kBlock, text + end - kBlock, colours);
  } else if (end >= kHalf) {
    putBlock<kHalf>(cells, text, colours);
    putBlock<kHalf>(cells + end - kHalf, text + end - kHalf, colours);
  } else {
    for (std::size_t k = 0; k < end; ++k)
      cells[k] = Cell::ofWord(colours | static_cast<unsigned char>(text[k]));
  }
  return end;
}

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

void ScreenModel::setColours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

int ScreenModel::write(std::string_view text) {
  int bells = 0;
  std::size_t i = 0;
  // The colours every printed cell takes, above its glyph byte.
  const std::uint32_t colours = static_cast<std::uint32_t>(foreground_) << 8 |
                                static_cast<std::uint32_t>(background_ & 7) << 16;
  while (i < text.size()) {
    // A run of printable characters on the cursor's row goes in at once.
    const std::size_t room = roomOnRow();
    const std::size_t run =
        room == 0 ? 0
                  : putPrintable(&image_.at(image_.cursorRow, image_.cursorColumn), text.data() + i,
                                 std::min(text.size() - i, room), colours);
    if (run > 0) {
      image_.cursorColumn += static_cast<int>(run);
      changedRows_.add(image_.cursorRow);
      i += run;
      continue;
    }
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
