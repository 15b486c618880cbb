// SPDX-License-Identifier: GPL-3.0-or-later
// Cursor moves: each candidate is measured, and only the shortest is built, in place.
#include "platform/terminal/cursor_moves.h"

#include <cstdint>

namespace peldor {
namespace {

// The number of decimal digits of a positive n; rows and columns have at most four.
std::size_t digits(int n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  if (n < 1000) return 3;
  std::size_t count = 4;
  for (n /= 10000; n > 0; n /= 10) ++count;
  return count;
}

// Must agree with CursorMove::appendCsi: ESC, '[' and the final byte make 3, plus the digits
// unless the parameter is 1. So 1 gives 3 and 12 gives 5.
std::size_t csiSize(int n) {
  return 3 + (n != 1 ? digits(n) : 0);
}

// One way of moving along a row or a column, chosen by its size before any byte is made.
struct Way {
  enum class Kind : std::uint8_t {
    None,
    CrRight,
    Cha,
    Right,
    Backspaces,
    Left,
    Vpa,
    LineFeeds,
    Down,
    ReverseIndex,
    Up
  };
  Kind kind = Kind::None;
  // The target column or row for CrRight, Cha and Vpa; the distance for the other kinds.
  int n = 0;
  std::size_t size = 0;
};

// Takes the candidate when it is shorter than the best so far: the first of equals stays.
void takeIfShorter(Way& best, Way::Kind kind, int n, std::size_t size) {
  if (size < best.size) best = Way{kind, n, size};
}

// The column part of a move. CR with a step right and CHA do not depend on the starting column, so
// they alone compete when `from` is 0. For column 10 both take 5 bytes and CR stays; for column 11
// CHA wins with 5 against 6.
Way horizontal(int from, int to) {
  using Kind = Way::Kind;
  Way best{Kind::CrRight, to, 1 + (to != 1 ? csiSize(to - 1) : 0)};
  takeIfShorter(best, Kind::Cha, to, csiSize(to));
  if (from == 0) return best;
  if (to == from) return {};
  if (to > from) {
    takeIfShorter(best, Kind::Right, to - from, csiSize(to - from));
    return best;
  }
  takeIfShorter(best, Kind::Backspaces, from - to, static_cast<std::size_t>(from - to));
  takeIfShorter(best, Kind::Left, from - to, csiSize(from - to));
  return best;
}

// The row part of a move; `from` must be known. From row 5 to 8, three LFs beat the 4 bytes of
// VPA; to row 9 both take 4 and VPA stays; to row 14, CUD by 9 takes 4 against 5 for VPA.
Way vertical(int from, int to) {
  using Kind = Way::Kind;
  if (to == from) return {};
  Way best{Kind::Vpa, to, csiSize(to)};
  if (to > from) {
    takeIfShorter(best, Kind::LineFeeds, to - from, static_cast<std::size_t>(to - from));
    takeIfShorter(best, Kind::Down, to - from, csiSize(to - from));
    return best;
  }
  // RI goes up a single row in 2 bytes, where CUU needs 3.
  if (from - to == 1) takeIfShorter(best, Kind::ReverseIndex, 1, 2);
  takeIfShorter(best, Kind::Up, from - to, csiSize(from - to));
  return best;
}

// Has to write exactly way.size bytes, since the choice was made on that number.
void appendWay(CursorMove& move, const Way& way) {
  using Kind = Way::Kind;
  switch (way.kind) {
    case Kind::None:
      return;
    case Kind::CrRight:
      move.append('\r');
      if (way.n != 1) move.appendCsi(way.n - 1, 'C');
      return;
    case Kind::Cha:
      return move.appendCsi(way.n, 'G');
    case Kind::Right:
      return move.appendCsi(way.n, 'C');
    case Kind::Backspaces:
      return move.append(static_cast<std::size_t>(way.n), '\b');
    case Kind::Left:
      return move.appendCsi(way.n, 'D');
    case Kind::Vpa:
      return move.appendCsi(way.n, 'd');
    case Kind::LineFeeds:
      return move.append(static_cast<std::size_t>(way.n), '\n');
    case Kind::Down:
      return move.appendCsi(way.n, 'B');
    case Kind::ReverseIndex:
      return move.append("\x1bM");
    case Kind::Up:
      return move.appendCsi(way.n, 'A');
  }
}

// Counts what cheapestMove writes for a CUP: a 1 is left out, and the ';' goes with the column.
// Row 5, column 1 takes 4 bytes; row 1, column 5 takes 5.
std::size_t cupSize(int row, int column) {
  return 3 + (row != 1 ? digits(row) : 0) + (column != 1 ? 1 + digits(column) : 0);
}

// The move chosen: CUP, or the horizontal and vertical ways when together they are shorter.
struct Choice {
  bool none = false;
  bool cup = true;
  // Both ways are read only when `none` and `cup` are false.
  Way across;
  Way along;
  std::size_t size = 0;
};

Choice choose(CursorSpot from, int row, int column) {
  if (from.row == row && from.column == column) return Choice{true, false, {}, {}, 0};
  Choice choice{false, true, {}, {}, cupSize(row, column)};
  // With the row unknown no vertical way can be measured, so only CUP will do.
  if (from.row == 0) return choice;
  const Way across = horizontal(from.column, column);
  const Way along = vertical(from.row, row);
  // On a tie CUP stays. From row 5, column 10 to row 6, column 1, CR and LF take 2 bytes against
  // 4.
  if (across.size + along.size < choice.size)
    choice = Choice{false, false, across, along, across.size + along.size};
  return choice;
}

}  // namespace

void CursorMove::append(std::size_t count, char c) {
  for (std::size_t i = 0; i < count; ++i) append(c);
}

void CursorMove::append(std::string_view bytes) {
  for (const char c : bytes) append(c);
}

void CursorMove::appendNumber(int n) {
  // Rows and columns of an 80 x 25 area have one or two digits.
  if (n < 10) return append(static_cast<char>('0' + n));
  if (n < 100) {
    append(static_cast<char>('0' + n / 10));
    return append(static_cast<char>('0' + n % 10));
  }
  std::array<char, 10> text{};
  std::size_t count = 0;
  do {
    text[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) append(text[--count]);
}

void CursorMove::appendCsi(int n, char final) {
  append('\x1b');
  append('[');
  if (n != 1) appendNumber(n);
  append(final);
}

CursorMove cheapestMove(CursorSpot from, int row, int column) {
  const Choice choice = choose(from, row, column);
  CursorMove move;
  if (choice.none) return move;
  if (!choice.cup) {
    appendWay(move, choice.across);
    appendWay(move, choice.along);
    return move;
  }
  move.append('\x1b');
  move.append('[');
  if (row != 1) move.appendNumber(row);
  if (column != 1) {
    move.append(';');
    move.appendNumber(column);
  }
  move.append('H');
  return move;
}

std::size_t cheapestMoveSize(CursorSpot from, int row, int column) {
  return choose(from, row, column).size;
}

}  // namespace peldor
