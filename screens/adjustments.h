// SPDX-License-Identifier: GPL-3.0-or-later
// The adjustment keys of the tuning screen: C1, C2, L, the load resistance and reactance, and
// the capacitance step. Each changes the network by a fixed step and has the screen follow.
#pragma once

#include "screens/program.h"

namespace peldor {

void setFineCapStep(Program& p);          // F3
void setCoarseCapStep(Program& p);        // F4
void decreaseInductance(Program& p);      // F5
void increaseInductance(Program& p);      // F6
void decreaseLoadResistance(Program& p);  // F7
void increaseLoadResistance(Program& p);  // F8
void increaseC1(Program& p);              // Up
void decreaseC1(Program& p);              // Down
void decreaseC2(Program& p);              // Left
void increaseC2(Program& p);              // Right
void decreaseLoadReactance(Program& p);   // Z
void increaseLoadReactance(Program& p);   // X
// Moves the load reactance by loadXStep and C2's reactance the opposite way, so that the load
// branch keeps its reactance.
void shiftLoadReactance(Program& p);

}  // namespace peldor
