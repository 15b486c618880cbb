// SPDX-License-Identifier: GPL-3.0-or-later
// The design targets with their defaults and the R0 rule, and the design of the tee from them.
#include <algorithm>

#include "network/formulas.h"
#include "network/network.h"
#include "platform/cp437.h"
#include "screens/title_entry.h"

namespace peldor {
namespace {

// Tells that R0 must exceed `bound` and leaves the cursor at row 7, column 1, for the prompt again.
void refuseR0(Program& p, float bound) {
  Console& con = p.con;
  con.beep();
  con.moveCursor(15, 1);
  con.printText("R0 must be larger than", false);
  con.moveCursor(15, 25);
  con.printNumber(bound, "#####.#", false);
  con.moveCursor(15, 35);
  con.printText("Enter another value:", false);
  con.moveCursor(7, 1);
  const std::string blank = con.spaces(70);
  con.printText(blank, false);
  con.moveCursor(7, 1);
}

}  // namespace

void enterDesignTargets(Program& p) {
  Console& con = p.con;
  TeeNetwork& net = p.net;
  // R0 must exceed this for a negative load reactance, or C2 would need a negative reactance.
  float bound = 0;

  con.clearScreen();
  con.stepBoundary();
  drawEntryFrame(p);

  con.moveCursor(5, 7);
  net.loadR = con.promptNumber("Load resistance, ohms? (un-normalised) ");
  for (;;) {
    con.stepBoundary();
    if (net.loadR > 0) break;  // the design has no L-section for a load of no resistance
    net.loadR = con.promptNumber("Load resistance, ohms? (un-normalised) ");
  }

  con.moveCursor(6, 7);
  net.loadX = con.promptNumber("Load reactance? (signed, ohms) ");

  con.moveCursor(7, 7);
  for (;;) {
    net.r0 = con.promptNumber("Characteristic impedance, ohms?  (un-normalised) ");
    con.stepBoundary();
    if (net.r0 == 0) continue;
    con.stepBoundary();
    if (net.loadX < 0) {
      con.stepBoundary();
      bound = parallelFormResistance(net.loadR, net.loadX);
      con.stepBoundary();
      if (net.r0 <= bound) refuseR0(p, bound);
    }
    con.stepBoundary();
    if (net.r0 <= bound) continue;
    // Each half of the tee raises its resistance (50 ohms, the load) to R0: below either, the
    // design has no values.
    con.stepBoundary();
    const float least = std::max(50.0f, net.loadR);
    con.stepBoundary();
    if (net.r0 > least) break;
    refuseR0(p, least);
  }

  con.moveCursor(8, 7);
  net.frequencyMHz = con.promptNumber("Frequency, MHz?  ");
  con.stepBoundary();
  if (net.frequencyMHz == 0) net.frequencyMHz = 3.5f;

  con.moveCursor(9, 7);
  net.coilQ = con.promptNumber("Q of inductor?  ");
  con.stepBoundary();
  if (net.coilQ == 0) net.coilQ = 100;

  // One product, one rounding: not always the manual path's omega.
  con.stepBoundary();
  net.omega = designOmega(net.frequencyMHz);
  con.stepBoundary();
  designTee(net, con);
  con.stepBoundary();
  net.coilLossR = coilLossFromDesign(net.designXL, net.coilQ);
  con.stepBoundary();
}

}  // namespace peldor
