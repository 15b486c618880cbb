// SPDX-License-Identifier: GPL-3.0-or-later
// analyseNetwork: what the 50 ohm source sees looking into the tee (rin, xin), the reflection
// coefficient and the SWR, then the results shown on the tuning screen.
#include "network/formulas.h"
#include "network/network.h"

namespace peldor {

void analyseNetwork(TeeNetwork& net, Console& con, ResultsView& view) {
  con.stepBoundary();
  refreshReactances(net, con);

  // The load branch (C2 in series with the load) and the coil branch (L with its loss).
  con.stepBoundary();
  const float ra = net.loadR;
  con.stepBoundary();
  const float xa = seriesSum(net.capReactance[2], net.loadX);
  con.stepBoundary();
  const float rb = net.coilLossR;
  con.stepBoundary();
  const float xb = net.indReactance[1];

  con.stepBoundary();
  const Impedance centre = parallelCombine(ra, xa, rb, xb);
  con.stepBoundary();
  net.rin = centre.r;
  con.stepBoundary();
  net.xin = seriesSum(centre.x, net.capReactance[1]);

  con.stepBoundary();
  net.reflectionMag = reflectionMagnitude(net.rin, net.xin);
  con.stepBoundary();
  net.swr = standingWaveRatio(net.reflectionMag);

  // Only after all four results are stored, so the screen always shows one whole analysis.
  con.stepBoundary();
  view.showResults();
  con.stepBoundary();
}

}  // namespace peldor
