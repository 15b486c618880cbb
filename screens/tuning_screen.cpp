// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the tuning screen and rewriting its value fields.
#include "screens/tuning_screen.h"

#include "network/formulas.h"
#include "network/network.h"
#include "platform/cp437.h"

namespace peldor {
namespace {

// Eleven strings printed without line ends from row 3: each is longer than what the one before
// leaves of its row, so each starts a row of its own (rows 3 to 13).
const std::string kPanel[] = {
    "      ╔════════════════════════════════════╗  ╔════════════════════════╗"_cp437,
    "      ║  Inductor =       uH, Q =          ║  ║    Load R =        Ohm ║ "_cp437,
    "      ║                                    ║  ║    Load X =        Ohm ║"_cp437,
    "      ║  C1 =        pF                    ║  ║ Frequency =        MHz ║"_cp437,
    "      ║  C2 =        pF                    ║  ╚════════════════════════╝"_cp437,
    "      ║                                    ║"_cp437,
    "      ║  SWR =                             ║"_cp437,
    "      ║                                    ║"_cp437,
    "      ║  Rin =                             ║"_cp437,
    "      ║  Xin =                             ║"_cp437,
    "      ╚════════════════════════════════════╝"_cp437,
};

// Rows 8 to 22, each positioned at column 47.
const std::string kKeyHelp[] = {
    "╔═══════════════════════╗"_cp437, "║     Arrow keys:       ║"_cp437,
    "║ left/right C2 down/up ║"_cp437, "║ down/up    C1 down/up ║"_cp437,
    "║                       ║"_cp437, "║    Function keys:     ║"_cp437,
    "║ F1    Help            ║"_cp437, "║ F3,f4 DeltaC = .1,1   ║"_cp437,
    "║ f5,f6 L down/up       ║"_cp437, "║ f7,f8 Load R down/up  ║"_cp437,
    "║ Z,X   Load X down/up  ║"_cp437, "║ F10   Show loss, R0   ║"_cp437,
    "║ ESC   Stop            ║"_cp437, "║ END   Restart         ║"_cp437,
    "╚═══════════════════════╝"_cp437,
};

// A value printed once onto the blank panel.
void writeField(Console& con, int row, int column, const float& value, std::string_view picture) {
  con.moveCursor(row, column);
  con.printNumber(value, picture, false);
}

// A value rewritten in place: its fixed width blanked first, then the value from the same start.
// The value is read when it is printed, after any action that ran in between.
void rewriteField(Console& con, int row, int column, int width, const float& value,
                  std::string_view picture) {
  con.moveCursor(row, column);
  const Blanks blank = con.spaces(width);
  con.printText(blank, false);
  writeField(con, row, column, value, picture);
}

}  // namespace

void Program::showResults() {
  con.stepBoundary();
  peldor::showResults(*this);
}

void drawTuningScreen(Program& p) {
  Console& con = p.con;
  const TeeNetwork& net = p.net;
  con.clearScreen();
  con.moveCursor(3, 1);
  for (const std::string& line : kPanel) con.printText(line, false);

  writeField(con, 4, 20, net.indUH[1], "##.###");
  writeField(con, 4, 34, net.coilQ, "####");
  writeField(con, 4, 60, net.loadR, "#####");
  writeField(con, 5, 60, net.loadX, "#####");
  writeField(con, 6, 60, net.frequencyMHz, "###.##");

  int row = 8;
  for (const std::string& line : kKeyHelp) {
    con.moveCursor(row++, 47);
    con.printText(line, false);
  }

  con.stepBoundary();
  analyseNetwork(p.net, con, p);
  con.stepBoundary();
}

void showResults(Program& p) {
  Console& con = p.con;
  const TeeNetwork& net = p.net;
  rewriteField(con, 6, 15, 7, net.capPF[1], "####.#");
  rewriteField(con, 7, 15, 7, net.capPF[2], "####.#");
  rewriteField(con, 9, 16, 10, net.swr, "###.####");
  rewriteField(con, 11, 15, 15, net.rin, "#####.#####");
  rewriteField(con, 12, 15, 15, net.xin, "#####.#####");
  con.stepBoundary();
}

void showSettings(Program& p) {
  Console& con = p.con;
  TeeNetwork& net = p.net;
  rewriteField(con, 4, 20, 6, net.indUH[1], "##.###");
  rewriteField(con, 4, 60, 5, net.loadR, "#####");
  rewriteField(con, 5, 60, 5, net.loadX, "#####");
  con.stepBoundary();
  net.coilLossR = coilLossFromCoil(net.omega, net.indUH[1], net.coilQ);
  con.stepBoundary();
}

}  // namespace peldor
