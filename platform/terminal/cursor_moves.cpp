// Cursor moves: each candidate is built as bytes and the shortest is taken.
#include "platform/terminal/cursor_moves.h"

namespace peldor {
namespace {

std::string csi(int n, char final) {
  // A parameter of 1 is the default and is left out.
  return n == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(n) + final;
}

std::string shorter(std::string a, std::string b) {
  return b.size() < a.size() ? b : a;
}

std::string cup(int row, int column) {
  if (column == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + (row == 1 ? std::string() : std::to_string(row)) + ";" + std::to_string(column) +
         "H";
}

std::string horizontal(int from, int to) {
  std::string best = to == 1 ? "\r" : "\r" + csi(to - 1, 'C');
  best = shorter(best, csi(to, 'G'));
  if (from == 0) return best;
  if (to == from) return {};
  if (to > from) return shorter(best, csi(to - from, 'C'));
  best = shorter(best, std::string(static_cast<std::size_t>(from - to), '\b'));
  return shorter(best, csi(from - to, 'D'));
}

std::string vertical(int from, int to) {
  if (to == from) return {};
  std::string best = csi(to, 'd');
  if (to > from) {
    best = shorter(best, std::string(static_cast<std::size_t>(to - from), '\n'));
    return shorter(best, csi(to - from, 'B'));
  }
  if (from - to == 1) best = shorter(best, "\x1bM");
  return shorter(best, csi(from - to, 'A'));
}

}  // namespace

std::string cheapestMove(CursorSpot from, int row, int column) {
  if (from.row == row && from.column == column) return {};
  std::string best = cup(row, column);
  if (from.row == 0) return best;
  return shorter(best, horizontal(from.column, column) + vertical(from.row, row));
}

}  // namespace peldor
