// SPDX-License-Identifier: GPL-3.0-or-later
// A workbench command: its CLI11 subcommand, and what runs when the command line chose it.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>

namespace peldor::cli {

struct Command {
  CLI::App* app = nullptr;
  // Resolves the options (throwing UsageError), does the work, writes to out; gives the status.
  std::function<int(std::ostream& out)> run;
};

// Each command adds itself to the workbench's app.
Command setupAnalyse(CLI::App& parent);
Command setupDesign(CLI::App& parent);
Command setupTune(CLI::App& parent);
Command setupSweep(CLI::App& parent);
Command setupCoverage(CLI::App& parent);
Command setupLine(CLI::App& parent);

}  // namespace peldor::cli
