// Cursor moves: each candidate is built as bytes and the shortest is taken.
#include "platform/terminal/cursor_moves.h"

namespace peldor {
namespace {

// Sequences are built by appending: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329)
// about a literal joined to a std::string with +.
void appendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);  // a parameter of 1 is the default and is left out
  out += final;
}

std::string csi(int n, char final) {
  std::string bytes;
  appendCsi(bytes, n, final);
  return bytes;
}

std::string shorter(std::string a, std::string b) {
  return b.size() < a.size() ? b : a;
}

std::string cup(int row, int column) {
  std::string bytes = "\x1b[";
  if (row != 1) bytes += std::to_string(row);
  if (column != 1) {
    bytes += ';';
    bytes += std::to_string(column);
  }
  bytes += 'H';
  return bytes;
}

std::string horizontal(int from, int to) {
  std::string best(1, '\r');
  if (to != 1) appendCsi(best, to - 1, 'C');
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
