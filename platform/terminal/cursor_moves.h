// SPDX-License-Identifier: GPL-3.0-or-later
// The cheapest bytes that move a terminal's cursor from where it stands to a cell.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace peldor {

// Where the terminal's cursor stands; 0 means not known. A column is not known after a write in
// the terminal's last column, where the cursor waits for the wrap and relative moves differ
// between terminals.
struct CursorSpot {
  int row = 0;
  int column = 0;
  bool operator==(const CursorSpot&) const = default;
};

// The bytes of a move, held in place: no move is longer than a CUP of two two-digit numbers, and
// a candidate is never longer than two moves of a CHA or VPA each.
class CursorMove {
 public:
  static constexpr std::size_t kCapacity = 16;

  std::string_view text() const { return {bytes_.data(), size_}; }
  // All of the buffer: the text and what follows it.
  const std::array<char, kCapacity>& bytes() const { return bytes_; }
  std::size_t size() const { return size_; }

  void append(char c) { bytes_[size_++] = c; }
  void append(std::size_t count, char c);
  void append(std::string_view bytes);
  void appendNumber(int n);
  // CSI n final; a parameter of 1 is the default and is left out.
  void appendCsi(int n, char final);

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

// The shortest of: nothing, CR, LF, BS, RI, relative moves (CUU/CUD/CUF/CUB), absolute column or
// row (CHA, VPA) and CUP, and their combinations. Never scrolls: LF and RI are used only to move
// between rows that exist. A horizontal move comes first, so that an unknown column is set by CR
// or CHA before any vertical move.
CursorMove cheapestMove(CursorSpot from, int row, int column);
// Its size alone.
std::size_t cheapestMoveSize(CursorSpot from, int row, int column);

}  // namespace peldor
