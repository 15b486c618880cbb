// SPDX-License-Identifier: GPL-3.0-or-later
// A console on the headless devices: a virtual clock, a scripted keyboard, recorded tones and the
// model as the display. Runs a body until it ends its run or waits for keys the script lacks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/headless/key_names.h"
#include "platform/headless/model_display.h"
#include "platform/headless/recorded_tones.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/virtual_clock.h"

namespace peldor::testing {

struct HeadlessConsole {
  HeadlessConsole();

  // Runs the body in a fresh run. Returns how the run ended, or nothing when the script ran out
  // while the body still waited for keys.
  std::optional<RunOutcome> run(const std::function<void(Console&)>& body);

  std::vector<std::string> rows() const { return screenRows(console.screen()); }
  std::string row(int r) const { return rows()[static_cast<std::size_t>(r - 1)]; }
  const Cell& cell(int row, int column) const { return console.screen().at(row, column); }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordedTones tones{clock};
  ModelDisplay display;
  Console console{Devices{display, keyboard, tones, clock}};
};

// Compares all 25 rows; on a mismatch prints the rows that differ and the whole actual screen.
::testing::AssertionResult screenIs(const std::vector<std::string>& actual,
                                    const std::vector<std::string>& expected);

// Ticks of 1/18.2 s on the device clock.
Nanos ticks(double count);

}  // namespace peldor::testing
