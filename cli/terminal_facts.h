// SPDX-License-Identifier: GPL-3.0-or-later
// What the workbench asks of the terminal, and no more: whether an output stream is one, and
// how wide it is. It never changes the terminal's modes.
#pragma once

namespace peldor::cli {

bool isTerminal(int fd);
// The terminal's width in columns, or `fallback` when it does not say.
int terminalColumns(int fd, int fallback);

}  // namespace peldor::cli
