// SPDX-License-Identifier: GPL-3.0-or-later
// The start of every run: the title box, the design question, and the two ways of filling the
// network (the program designs it, or the user types the component values).
#pragma once

#include "screens/program.h"

namespace peldor {

// Sets the working counts and step, shows the title, takes the values and draws the tuning screen.
void initialiseParameters(Program& p);
// Draws the title box, waits for any key, clears the screen.
void showTitle(Program& p);
// The frame behind the entry prompts, rows 4 to 12.
void drawEntryFrame(Program& p);
// The design targets (load, R0, frequency, coil Q), then the design itself.
void enterDesignTargets(Program& p);
// The typed component values, load and frequency, then omega, the coil loss and the reactances.
void enterComponentValues(Program& p);

}  // namespace peldor
