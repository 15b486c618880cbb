// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench: `peldor COMMAND [OPTIONS]`, the non-interactive commands beside the
// interactive program.
#pragma once

namespace peldor::cli {

// Parses the command line, runs the command writing to std::cout, and gives the exit status:
// 0 done (or the reader of standard output went away), 1 the run failed (a write, out of
// memory: one line on standard error), 2 a usage error (one line on standard error, nothing on
// standard output), 3 no setting matches.
int runWorkbench(int argc, const char* const* argv);

// runWorkbench with std::cout writing straight to descriptor 1, where a failed write is seen.
int runWorkbenchOnStandardOutput(int argc, const char* const* argv);

}  // namespace peldor::cli
