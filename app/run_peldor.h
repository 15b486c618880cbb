// SPDX-License-Identifier: GPL-3.0-or-later
// Runs PELDOR on a console until a run ends it: each restart is a new run with a fresh network.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace peldor {

// Looks for the help file beside the executable and in the installed data directory after the
// current directory. Returns the exit status.
int runPeldor(Console& con);
// The same with the directories searched after the current directory given.
int runPeldor(Console& con, const std::vector<std::string>& helpDirectories);

// Beside the running executable, then the installed data directory.
std::vector<std::string> installedHelpDirectories();

}  // namespace peldor
