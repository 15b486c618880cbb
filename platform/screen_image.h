// SPDX-License-Identifier: GPL-3.0-or-later
// The picture a display shows: 25 x 80 code page 437 cells with their colours, and the cursor;
// and a set of its rows, for telling a display which rows changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace peldor {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// Four bytes, the last always 0, so that a cell is compared and copied as one word.
struct alignas(4) Cell {
  std::uint8_t glyph = ' ';     // code page 437 byte
  std::uint8_t foreground = 7;  // 0 to 31; 16 to 31 blink
  std::uint8_t background = 0;  // 0 to 7
  std::uint8_t unused = 0;
  // The cell as one number: glyph, foreground and background from the lowest byte up.
  std::uint32_t word() const {
    std::uint32_t w;
    std::memcpy(&w, this, sizeof w);
    return w;
  }
  static Cell ofWord(std::uint32_t w) {
    Cell cell;
    std::memcpy(static_cast<void*>(&cell), &w, sizeof w);  // trivially copyable
    return cell;
  }
  friend bool operator==(const Cell& a, const Cell& b) { return a.word() == b.word(); }
};
static_assert(sizeof(Cell) == 4 && std::is_trivially_copyable_v<Cell>);

enum class CursorShape : std::uint8_t { Hidden, Underline, HalfBlock };

struct ScreenImage {
  std::array<Cell, kRows * kColumns> cells{};
  int cursorRow = 1;     // 1 to 25
  int cursorColumn = 1;  // 1 to 81; 81 is the pending wrap
  CursorShape cursorShape = CursorShape::Hidden;

  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
};

// Fills `count` cells with one cell by doubling copies: each memcpy copies every cell filled so
// far, so a row's clear is a handful of block copies rather than a store per cell.
inline void fillCells(Cell* cells, std::size_t count, Cell value) {
  if (count == 0) return;
  cells[0] = value;
  for (std::size_t filled = 1; filled < count;) {
    const std::size_t more = filled < count - filled ? filled : count - filled;
    std::memcpy(cells + filled, cells, more * sizeof(Cell));
    filled += more;
  }
}

// A set of rows 1 to 25.
class RowSet {
 public:
  static constexpr RowSet all() { return RowSet(((std::uint32_t{1} << kRows) - 1) << 1); }
  constexpr RowSet() = default;

  constexpr bool has(int row) const { return ((bits_ >> row) & 1) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr void add(int row) { bits_ |= std::uint32_t{1} << row; }
  constexpr void add(RowSet rows) { bits_ |= rows.bits_; }
  // Rows `first` to `last`, both included.
  constexpr void addRange(int first, int last) {
    bits_ |= ((std::uint32_t{1} << (last - first + 1)) - 1) << first;
  }
  constexpr bool operator==(const RowSet&) const = default;

 private:
  constexpr explicit RowSet(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;  // bit r for row r
};

}  // namespace peldor
