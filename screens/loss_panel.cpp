// SPDX-License-Identifier: GPL-3.0-or-later
// The loss report action and its panel.
#include "screens/loss_panel.h"

#include "network/formulas.h"
#include "network/network.h"
#include "platform/cp437.h"

namespace peldor {

// The order matters: showLossReport computes almost nothing itself and prints what the two
// analyses leave in p.net. Program is also the ResultsView handed to analyseNetwork, which is how
// the tuning screen's fields are rewritten along the way.
void runLossReport(Program& p) {
  Console& con = p.con;
  con.moveCursor(14, 5);
  const Blanks blank = con.spaces(30);
  con.printText(blank, false);
  con.stepBoundary();
  analyseNetwork(p.net, con, p);
  con.stepBoundary();
  analyseLoss(p.net, con);
  con.stepBoundary();
  showLossReport(p);
  con.stepBoundary();
}

void drawLossFrame(Program& p) {
  Console& con = p.con;
  con.moveCursor(14, 7);
  con.printText("╔══════════════════════════════════╗"_cp437, false);
  // Seven inner rows, 15 to 21, one for each text row of showLossReport. The cursor is set for
  // each row because the box starts at column 7, not at the left edge.
  for (int row = 15; row <= 21; ++row) {
    con.stepBoundary();
    con.moveCursor(row, 7);
    con.printText("║                                  ║"_cp437, false);
  }
  con.moveCursor(22, 7);
  con.printText("╚══════════════════════════════════╝"_cp437, false);
  con.stepBoundary();
}

// Shows net as it stands, so the analyses must have run first. Values have to stay inside columns
// 8 to 41 or they overwrite the frame.
void showLossReport(Program& p) {
  Console& con = p.con;
  const TeeNetwork& net = p.net;
  con.stepBoundary();
  drawLossFrame(p);
  // Each value is read as it is printed, after any action that ran since its positioning.
  con.moveCursor(15, 10);
  con.printText("power loss, percent is ", false);
  con.moveCursor(15, 34);
  con.printNumber(lossPercent(net.lossFraction), "###.##", false);
  con.moveCursor(16, 10);
  con.printText("Normalised R0 is ", false);
  con.moveCursor(16, 34);
  con.printNumber(net.r0Normalised, "###.##", true);
  con.moveCursor(17, 10);
  con.printText("      True R0 is ", false);
  // Two columns further left than the R0 above, because this picture has two more digits: 32 + 5
  // and 34 + 3 both put the decimal point in column 37.
  con.moveCursor(17, 32);
  con.printNumber(trueR0(net.r0Normalised), "#####.##", false);
  con.moveCursor(18, 10);
  con.printText("For input power of 100 watts:", false);
  con.moveCursor(19, 10);
  con.printText("Voltage across C1 is", false);
  con.moveCursor(19, 34);
  con.printNumber(net.vC1, "####.#", true);
  con.moveCursor(20, 10);
  con.printText("Voltage across C2 is", false);
  con.moveCursor(20, 34);
  con.printNumber(net.vC2, "####.#", true);
  con.moveCursor(21, 10);
  con.printText("min load reactance is ", false);
  con.moveCursor(21, 35);
  // Index 2 is C2, as in capPF; index 1 belongs to C1.
  con.printNumber(seriesSum(net.capReactance[2], net.loadX), "####", false);
  con.stepBoundary();
}

}  // namespace peldor
