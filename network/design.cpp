// SPDX-License-Identifier: GPL-3.0-or-later
// designTee: C1, C2 and L for a load, a chosen R0 at the centre node and omega. Each half of
// the tee is an L-section raising its resistance (50 ohms, the load) to R0; the two shunt
// reactances are merged into the one coil.
#include "network/formulas.h"
#include "network/network.h"

namespace peldor {

void designTee(TeeNetwork& net, Console& con) {
  constexpr float kReference = 50;

  con.stepBoundary();
  const float x1 = sourceSeriesReactance(net.r0);
  con.stepBoundary();
  float x2 = loadSeriesReactance(net.r0, net.loadR);
  con.stepBoundary();
  const float xp1 = shuntReactance(kReference, net.r0, x1);
  con.stepBoundary();
  const float xp2 = shuntReactance(net.loadR, net.r0, x2);
  // From here x2 is the magnitude of C2's reactance: the load's own reactance makes up the rest.
  con.stepBoundary();
  x2 = seriesSum(x2, net.loadX);
  con.stepBoundary();
  net.designXL = mergedShuntReactance(xp1, xp2);
  con.stepBoundary();
  net.capPF[1] = capacitanceFor(x1, net.omega);
  con.stepBoundary();
  net.capPF[2] = capacitanceFor(x2, net.omega);
  con.stepBoundary();
  net.indUH[1] = inductanceFor(net.designXL, net.omega);
  con.stepBoundary();
}

}  // namespace peldor
