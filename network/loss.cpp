// SPDX-License-Identifier: GPL-3.0-or-later
// analyseLoss: the share of the input power lost in the coil, the R0 that C1 implies, and the
// voltages across C1 and C2 for 100 W, or the "R0 too low!!!" alarm when that R0 is too low.
#include "network/formulas.h"
#include "network/network.h"

namespace peldor {

namespace {

constexpr int kAlarmRow = 20;
constexpr int kAlarmColumn = 30;
constexpr float kAlarmRounds = 20;
constexpr float kAlarmStepHz = 100;
constexpr float kAlarmTicks = 1;
constexpr int kAlarmBlank = 15;  // the message and the two columns after it

// Twenty rising tones under the message, then the message blanked. Each console operation
// takes its own step boundary first, so keys act between positioning and printing here too.
void soundR0Alarm(Console& con) {
  con.stepBoundary();
  for (float i = 1;; i += 1) {
    con.stepBoundary();
    if (!(i <= kAlarmRounds)) break;
    con.moveCursor(kAlarmRow, kAlarmColumn);
    con.printText("R0 too low!!!", false);
    con.playTone(static_cast<int>(i * kAlarmStepHz), kAlarmTicks);  // 100 to 2000 Hz, exact
  }
  con.moveCursor(kAlarmRow, kAlarmColumn);
  con.printText(con.spaces(kAlarmBlank), false);
}

}  // namespace

void analyseLoss(TeeNetwork& net, Console& con) {
  con.stepBoundary();
  refreshReactances(net, con);

  // Both branches as parallel resistances at the centre node.
  con.stepBoundary();
  const float rp1 = seriesToParallel(net.coilLossR, net.indReactance[1]);
  con.stepBoundary();
  const float xa = seriesSum(net.capReactance[2], net.loadX);
  con.stepBoundary();
  const float rp2 = seriesToParallel(net.loadR, xa);

  // Each branch takes power in proportion to its parallel conductance; C1 takes none.
  con.stepBoundary();
  const float gSum = conductanceSum(rp1, rp2);
  con.stepBoundary();
  const float g1 = conductance(rp1);
  con.stepBoundary();
  net.lossFraction = lossShare(g1, gSum);

  con.stepBoundary();
  net.r0True = r0FromC1(net.capReactance[1]);
  con.stepBoundary();
  net.r0Normalised = normaliseR0(net.r0True);

  con.stepBoundary();
  if (r0Sufficient(net.r0True, net.loadR)) {
    con.stepBoundary();
    net.vC1 = voltageAcrossC1(net.r0True);
    con.stepBoundary();
    net.vC2 = voltageAcrossC2(net.r0True, net.loadR, net.capReactance[2], net.loadX);
  } else {
    // The voltages keep the values of the last passing test.
    soundR0Alarm(con);
  }
  con.stepBoundary();
}

}  // namespace peldor
