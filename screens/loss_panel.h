// SPDX-License-Identifier: GPL-3.0-or-later
// The F10 loss report: the coil's share of the input power, R0 normalised and true, and the
// capacitor voltages for 100 W, boxed below the left box of the tuning screen.
#pragma once

#include "screens/program.h"

namespace peldor {

// The F10 action: the analysis brought up to date, the loss figures, then the panel.
void runLossReport(Program& p);
// The frame, then the thirteen texts and values of the panel.
void showLossReport(Program& p);
// The empty frame, rows 14 to 22, columns 7 to 42.
void drawLossFrame(Program& p);

}  // namespace peldor
