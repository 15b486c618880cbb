// SPDX-License-Identifier: GPL-3.0-or-later
// The program's main sequence: the key table, the clearing of the screen, the entry, then the
// idle state; and the two actions of its own, ending and restarting.
#pragma once

#include "screens/program.h"

namespace peldor {

// Binds the 21 keys, clears the screen, runs the entry and idles until the run ends.
[[noreturn]] void startUp(Program& p);
// ESC: ends the run.
[[noreturn]] void stopProgram(Program& p);
// END: starts the program afresh, back at the title with a zeroed network.
[[noreturn]] void restartProgram(Program& p);

}  // namespace peldor
