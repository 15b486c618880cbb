// Cursor moves: each candidate is built as bytes in place and the shortest is taken.
#include "platform/terminal/cursor_moves.h"

namespace peldor {
namespace {

// The number of decimal digits of a positive n.
std::size_t digits(int n) {
  std::size_t count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

std::size_t csiSize(int n) {
  return 3 + (n != 1 ? digits(n) : 0);
}

CursorMove csi(int n, char final) {
  CursorMove move;
  move.appendCsi(n, final);
  return move;
}

// n copies of a one-byte move, when that is shorter than `best`.
void takeRepeatIfShorter(CursorMove& best, int n, char c) {
  if (static_cast<std::size_t>(n) >= best.size()) return;
  best = CursorMove{};
  best.append(static_cast<std::size_t>(n), c);
}

void takeCsiIfShorter(CursorMove& best, int n, char final) {
  if (csiSize(n) < best.size()) best = csi(n, final);
}

CursorMove cup(int row, int column) {
  CursorMove move;
  move.append("\x1b[");
  if (row != 1) move.appendNumber(row);
  if (column != 1) {
    move.append(';');
    move.appendNumber(column);
  }
  move.append('H');
  return move;
}

CursorMove horizontal(int from, int to) {
  CursorMove best;
  best.append('\r');
  if (to != 1) best.appendCsi(to - 1, 'C');
  takeCsiIfShorter(best, to, 'G');
  if (from == 0) return best;
  if (to == from) return {};
  if (to > from) {
    takeCsiIfShorter(best, to - from, 'C');
    return best;
  }
  takeRepeatIfShorter(best, from - to, '\b');
  takeCsiIfShorter(best, from - to, 'D');
  return best;
}

CursorMove vertical(int from, int to) {
  if (to == from) return {};
  CursorMove best = csi(to, 'd');
  if (to > from) {
    takeRepeatIfShorter(best, to - from, '\n');
    takeCsiIfShorter(best, to - from, 'B');
    return best;
  }
  if (from - to == 1 && best.size() > 2) {
    best = CursorMove{};
    best.append("\x1bM");
  }
  takeCsiIfShorter(best, from - to, 'A');
  return best;
}

}  // namespace

void CursorMove::append(std::size_t count, char c) {
  for (std::size_t i = 0; i < count; ++i) append(c);
}

void CursorMove::append(std::string_view bytes) {
  for (const char c : bytes) append(c);
}

void CursorMove::appendNumber(int n) {
  std::array<char, 10> text{};
  std::size_t count = 0;
  do {
    text[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) append(text[--count]);
}

void CursorMove::appendCsi(int n, char final) {
  append("\x1b[");
  if (n != 1) appendNumber(n);
  append(final);
}

CursorMove cheapestMove(CursorSpot from, int row, int column) {
  if (from.row == row && from.column == column) return {};
  CursorMove best = cup(row, column);
  if (from.row == 0) return best;
  CursorMove relative = horizontal(from.column, column);
  relative.append(vertical(from.row, row).text());
  return relative.size() < best.size() ? relative : best;
}

}  // namespace peldor
