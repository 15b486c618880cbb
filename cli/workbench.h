// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench: `peldor COMMAND [OPTIONS]`, the non-interactive commands beside the
// interactive program.
#pragma once

namespace peldor::cli {

// Parses the command line, runs the command, and gives the exit status: 0 done, 2 a usage error
// (one line on standard error, nothing on standard output), 3 no setting matches.
int runWorkbench(int argc, const char* const* argv);

}  // namespace peldor::cli
