// SPDX-License-Identifier: GPL-3.0-or-later
// The network routines. Each steps through the record with a step boundary before every step
// that reads or writes it, so key actions can run between the steps.
#pragma once

#include "console/console.h"
#include "network/results_view.h"
#include "network/tee_network.h"

namespace peldor {

// The reactances of C1, C2 and L at omega.
void refreshReactances(TeeNetwork& net, Console& con);
// rin, xin, reflectionMag and swr, then the results shown through the view.
void analyseNetwork(TeeNetwork& net, Console& con, ResultsView& view);
// The loss share, R0 and the capacitor voltages, or the "R0 too low!!!" alarm.
void analyseLoss(TeeNetwork& net, Console& con);
// C1, C2, L and designXL from r0, loadR, loadX and omega.
void designTee(TeeNetwork& net, Console& con);

}  // namespace peldor
