// SPDX-License-Identifier: GPL-3.0-or-later
// Raw mode: the terminal modes the program runs in, made from the modes it found.
#pragma once

#include <termios.h>

namespace peldor {

// The found modes with line editing, echo, signals from keys, flow control and output
// processing turned off, so that every key reaches the program as bytes at once.
termios rawModesFrom(const termios& found);

// Sets the modes now (pending output is not waited for); false when the terminal refuses.
bool applyModes(int fd, const termios& modes);

}  // namespace peldor
