// SPDX-License-Identifier: GPL-3.0-or-later
// One session of the whole program on the benchmark devices: a virtual clock, a keyboard fed with
// terminal bytes, a display that renders with the terminal's Renderer, silent tones. It runs
// until its keys are used up.
#pragma once

#include "bench/rendering_display.h"
#include "bench/terminal_keyboard.h"
#include "console/console.h"
#include "platform/headless/virtual_clock.h"

namespace peldor::bench {

class BenchSession {
 public:
  BenchSession() = default;
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  // Queues the design path to the tuning screen: an unbound key at the title, Enter at the choice
  // (design), then load 50 ohm, reactance 0, R0 100 ohm, 3.5 MHz and Q 100. The last Enter, which
  // designs the section and draws the whole tuning screen, may be timed.
  void typeDesignEntry(bool timeTheTuningScreen = false);
  // Runs the program until the session is over; the help file is the shipped one.
  void run();

  VirtualClock clock;
  TerminalKeyboard keyboard{clock};
  RenderingDisplay display;
  SilentTones tones;
  Console console{Devices{display, keyboard, tones, clock}};
};

}  // namespace peldor::bench
