// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning screen: the static panel and key-help box drawn once per run, and the value fields
// that the analysis and the adjustment keys rewrite in place.
#pragma once

#include "screens/program.h"

namespace peldor {

// Clears the screen, draws the panel, the values shown once and the key help, then analyses.
void drawTuningScreen(Program& p);
// Rewrites C1, C2, SWR, Rin and Xin from the last analysis.
void showResults(Program& p);
// Rewrites L, load R and load X, then renews coilLossR from the coil's values.
void showSettings(Program& p);

}  // namespace peldor
