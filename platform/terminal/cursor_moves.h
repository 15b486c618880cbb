// The cheapest bytes that move a terminal's cursor from where it stands to a cell.
#pragma once

#include <string>

namespace peldor {

// Where the terminal's cursor stands; 0 means not known. A column is not known after a write in
// the terminal's last column, where the cursor waits for the wrap and relative moves differ
// between terminals.
struct CursorSpot {
  int row = 0;
  int column = 0;
  bool operator==(const CursorSpot&) const = default;
};

// The shortest of: nothing, CR, LF, BS, RI, relative moves (CUU/CUD/CUF/CUB), absolute column or
// row (CHA, VPA) and CUP, and their combinations. Never scrolls: LF and RI are used only to move
// between rows that exist. A horizontal move comes first, so that an unknown column is set by CR
// or CHA before any vertical move.
std::string cheapestMove(CursorSpot from, int row, int column);

}  // namespace peldor
