// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the built program in a directory of its own, run in tmux by a shell that notes the
// terminal's modes before and after the run and the run's exit status, then keeps the pane open.
// Signals reach the copy by its absolute path, and no other process.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/tmux_pane.h"

namespace peldor::e2e {

class ProgramCopy {
 public:
  ProgramCopy(const std::string& name, bool withHelpFile);
  ~ProgramCopy();
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  // `environment` goes before the command, as in "TERM=dumb".
  std::unique_ptr<TmuxPane> start(const std::string& environment = "");
  // Sends the signal (by its name, as kill spells it) to the copy; false when none got it.
  bool signal(const std::string& name);
  // Waits for the run to end and the shell to note it.
  bool finished();
  std::string status() const;
  bool modesRestored() const;
  const std::filesystem::path& directory() const { return dir_; }

 private:
  std::string read(const std::string& file) const;

  std::filesystem::path dir_;
};

// Goes from the title box to the tuning screen by the design path: load 50 ohm, reactance 0,
// R0 100 ohm, 3.5 MHz, Q 100. False when a screen on the way does not come.
bool enterDesignedNetwork(TmuxPane& pane);

}  // namespace peldor::e2e
