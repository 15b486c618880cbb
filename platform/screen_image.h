// The picture a display shows: 25 x 80 code page 437 cells with their colours, and the cursor.
#pragma once

#include <array>
#include <cstdint>

namespace peldor {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t glyph = ' ';     // code page 437 byte
  std::uint8_t foreground = 7;  // 0 to 31; 16 to 31 blink
  std::uint8_t background = 0;  // 0 to 7
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, HalfBlock };

struct ScreenImage {
  std::array<Cell, kRows * kColumns> cells{};
  int cursorRow = 1;     // 1 to 25
  int cursorColumn = 1;  // 1 to 81; 81 is the pending wrap
  CursorShape cursorShape = CursorShape::Hidden;

  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
};

}  // namespace peldor
