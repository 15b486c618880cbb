// SPDX-License-Identifier: GPL-3.0-or-later
// The entry frame, and the typed component values with their defaults and repeated prompts.
#include "network/formulas.h"
#include "network/network.h"
#include "platform/cp437.h"
#include "screens/title_entry.h"

namespace peldor {
namespace {

// Asks at the cursor until the answer is not 0; each repeat starts on the row below the last.
void askUntilNonZero(Console& con, std::string_view prompt, float& field) {
  field = con.promptNumber(prompt);
  for (;;) {
    con.stepBoundary();
    if (field != 0) return;
    field = con.promptNumber(prompt);
  }
}

}  // namespace

void drawEntryFrame(Program& p) {
  Console& con = p.con;
  con.moveCursor(4, 1);
  con.printText("    ╔═══════════════════════════════════════════════════════╗"_cp437, true);
  for (int row = 5; row <= 11; ++row) {
    con.stepBoundary();
    con.printText("    ║                                                       ║"_cp437, true);
  }
  con.printText("    ╚═══════════════════════════════════════════════════════╝"_cp437, true);
  con.stepBoundary();
}

void enterComponentValues(Program& p) {
  Console& con = p.con;
  TeeNetwork& net = p.net;
  con.clearScreen();
  con.stepBoundary();
  drawEntryFrame(p);

  con.moveCursor(5, 7);
  net.capPF[1] = con.promptNumber("start value, input cap? (pf)   ");
  con.stepBoundary();
  if (net.capPF[1] == 0) net.capPF[1] = 100;

  con.moveCursor(6, 7);
  net.capPF[2] = con.promptNumber("Start value, output cap? (pf)  ");
  con.stepBoundary();
  if (net.capPF[2] == 0) net.capPF[2] = 100;

  con.moveCursor(7, 7);
  askUntilNonZero(con, "Inductance? (uH)               ", net.indUH[1]);

  con.moveCursor(8, 7);
  net.coilQ = con.promptNumber("Q of inductor?                 ");
  con.stepBoundary();
  if (net.coilQ == 0) net.coilQ = 1000000;

  con.moveCursor(9, 7);
  askUntilNonZero(con, "Load resistance?               ", net.loadR);

  con.moveCursor(10, 7);
  net.loadX = con.promptNumber("load reactance? (signed)       ");

  con.moveCursor(11, 7);
  askUntilNonZero(con, "Frequency? (MHz)               ", net.frequencyMHz);

  // Two stores, so two roundings: this is not always the design path's omega.
  con.stepBoundary();
  net.omega = megahertzToHertz(net.frequencyMHz);
  con.stepBoundary();
  net.omega = hertzToOmega(net.omega);
  con.stepBoundary();
  net.coilLossR = coilLossFromCoil(net.omega, net.indUH[1], net.coilQ);
  con.stepBoundary();
  refreshReactances(net, con);
  con.stepBoundary();
}

}  // namespace peldor
