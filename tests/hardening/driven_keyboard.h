// SPDX-License-Identifier: GPL-3.0-or-later
// A keyboard for long randomised runs: each time the program waits for input, a driver of the
// test chooses the presses to make, on a virtual clock. It also stops a run that spins without
// ever waiting, or that waits on and on with nothing pressed: such a run has hung.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/headless/virtual_clock.h"

namespace peldor::testing {

struct ProgramHung {
  std::string how;
};

class DrivenKeyboard : public Keyboard {
 public:
  // Asked at every wait: the presses to make now. With no deadline the program waits for a key
  // with nothing else due, and an empty answer ends the script (ScriptFinished). With a deadline
  // it waits for a tone or a pause, and an empty answer lets the clock run to the deadline.
  using Driver = std::function<std::vector<KeyPress>(std::optional<Nanos> deadline)>;

  explicit DrivenKeyboard(VirtualClock& clock) : clock_(clock) {}
  void drive(Driver driver) { driver_ = std::move(driver); }

  void takePresses(std::vector<KeyPress>& out) override;
  void waitForInput(std::optional<Nanos> deadline) override;

 private:
  VirtualClock& clock_;
  Driver driver_;
  std::vector<KeyPress> ready_;
  std::uint64_t takesSinceWait_ = 0;
  Nanos lastPress_{0};
};

}  // namespace peldor::testing
