// SPDX-License-Identifier: GPL-3.0-or-later
// Expected screens: cells of UTF-8 characters, and the tuning screen's fixed texts.
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

// The length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // The bounds are tried from the highest down, because a lower one also admits the longer
  // sequences: '═' starts with 0xE2, which is below 0xF0 and gives 3. A continuation byte would
  // fall through to 2, so the text has to begin on a character boundary.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

}  // namespace

ExpectedScreen& ExpectedScreen::put(int row, int column, std::string_view utf8) {
  // Rows and columns count from 1 and are not checked: put(4, 20, ...) starts at cell 3 * 80 + 19
  // = 259. The row must lie in 1 to 25 and the column must be at least 1.
  const std::size_t rowStart = static_cast<std::size_t>(row - 1) * columnCount;
  // The column moves one per character while i moves by bytes, so a three-byte box character fills
  // one cell. Stopping after column 80 keeps long text from running on into the next row.
  for (std::size_t i = 0; i < utf8.size() && column <= int{columnCount}; ++column) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
    cells_[rowStart + static_cast<std::size_t>(column - 1)] = std::string(utf8.substr(i, length));
    i += length;
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::put(int row, int column, const std::vector<std::string>& block) {
  // An empty line changes no cells but still uses up a row. The block has to end by row 25, since
  // rows past the bottom are not cut off as columns are.
  for (const std::string& line : block) put(row++, column, line);
  return *this;
}

std::vector<std::string> ExpectedScreen::rows() const {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < rowCount; ++row) {
    std::string text;
    for (std::size_t column = 0; column < columnCount; ++column) {
      const std::string& cell = cells_[row * columnCount + column];
      // A cell never written is an empty string and reads as a space, so it cannot be told from
      // one where a space was put.
      text += cell.empty() ? " " : cell;
    }
    // In a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and comes out as "".
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

std::vector<std::string> titleScreen() {
  // The list ends with the box at row 19, whereas ExpectedScreen::rows gives all 25 rows.
  return {
      "",
      "",
      "",
      "",
      "      ╔════════════════════════════════════════════════════════════╗",
      "      ║            PELDOR, version 1.50, 5 January 1996            ║",
      "      ║ PELDOR designs, balances high-pass TEE matching sections   ║",
      "      ║ for transmatch use, determines power dissipated for coils  ║",
      "      ║ of finite Q.                                               ║",
      "      ║                                                            ║",
      "      ║    Written for radio amateurs; free to use and to share.   ║",
      "      ║   You can                                                  ║",
      "      ║        1. Let PELDOR design a transmatch for you           ║",
      "      ║           to investigate, or                               ║",
      "      ║        2. Enter your own transmatch values.                ║",
      "      ║                                                            ║",
      "      ║        Press any key to proceed.                           ║",
      "      ║        Press <f1> any time for more detailed help.         ║",
      "      ╚════════════════════════════════════════════════════════════╝",
  };
}

ExpectedScreen tuningScreen(const TuningFields& fields) {
  ExpectedScreen screen;
  // The panel goes first because its spaces overwrite cells too; put after the fields, it would
  // blank them. Its 20 lines fill rows 3 to 22.
  screen.put(3, 1,
             {
                 "      ╔════════════════════════════════════╗  ╔════════════════════════╗",
                 "      ║  Inductor =       uH, Q =          ║  ║    Load R =        Ohm ║",
                 "      ║                                    ║  ║    Load X =        Ohm ║",
                 "      ║  C1 =        pF                    ║  ║ Frequency =        MHz ║",
                 "      ║  C2 =        pF                    ║  ╚════════════════════════╝",
                 "      ║                                    ║  ╔═══════════════════════╗",
                 "      ║  SWR =                             ║  ║     Arrow keys:       ║",
                 "      ║                                    ║  ║ left/right C2 down/up ║",
                 "      ║  Rin =                             ║  ║ down/up    C1 down/up ║",
                 "      ║  Xin =                             ║  ║                       ║",
                 "      ╚════════════════════════════════════╝  ║    Function keys:     ║",
                 "                                              ║ F1    Help            ║",
                 "                                              ║ F3,f4 DeltaC = .1,1   ║",
                 "                                              ║ f5,f6 L down/up       ║",
                 "                                              ║ f7,f8 Load R down/up  ║",
                 "                                              ║ Z,X   Load X down/up  ║",
                 "                                              ║ F10   Show loss, R0   ║",
                 "                                              ║ ESC   Stop            ║",
                 "                                              ║ END   Restart         ║",
                 "                                              ╚═══════════════════════╝",
             });
  // Each field starts just after its label and overwrites the panel from there: the inductance has
  // columns 20 to 26 before "uH" at 27. A longer text would cover the unit or the frame, and an
  // empty one leaves the blanks.
  screen.put(4, 20, fields.inductance)
      .put(4, 34, fields.coilQ)
      .put(4, 60, fields.loadR)
      .put(5, 60, fields.loadX)
      .put(6, 60, fields.frequency)
      .put(6, 15, fields.c1)
      .put(7, 15, fields.c2)
      .put(9, 16, fields.swr)
      .put(11, 15, fields.rin)
      .put(12, 15, fields.xin);
  return screen;
}

}  // namespace peldor::testing
