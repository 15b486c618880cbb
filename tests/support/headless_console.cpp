// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console harness.
#include "tests/support/headless_console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace peldor::testing {

// Runs a program body on simulated devices and turns its two ways of stopping, both thrown as
// exceptions, into a return value; screen comparison and tick conversion support the tests. The
// constructor lets the scripted keyboard look at the console's screen and step count through
// callbacks holding this, so the object must stay where it was built.
HeadlessConsole::HeadlessConsole() {
  keyboard.observe([this]() -> const ScreenImage& { return console.screen(); },
                   [this] { return console.stepBoundaryCount(); });
}

std::optional<RunOutcome> HeadlessConsole::run(const std::function<void(Console&)>& body) {
  console.beginRun();
  try {
    body(console);
  } catch (const RunEnded& ended) {
    return ended.outcome;
  } catch (const ScriptFinished&) {
    return std::nullopt;
  }
  ADD_FAILURE() << "the body returned without ending its run";
  return std::nullopt;
}

::testing::AssertionResult screenIs(const std::vector<std::string>& actual,
                                    const std::vector<std::string>& wanted) {
  std::vector<std::string> expected = wanted;
  // Callers may leave out trailing blank rows, which are filled in here as empty strings.
  expected.resize(25);
  std::ostringstream out;
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    if (actual[i] != expected[i]) {
      same = false;
      out << "row " << i + 1 << "\n  expected: [" << expected[i] << "]\n  actual:   [" << actual[i]
          << "]\n";
    }
  }
  if (same) return ::testing::AssertionSuccess();
  out << "actual screen:\n";
  for (const std::string& row : actual) out << "  \"" << row << "\",\n";
  return ::testing::AssertionFailure() << out.str();
}

Nanos ticks(double count) {
  // One tick gives 54945055 ns, rounded to the nearest.
  return Nanos{std::llround(count * 1e9 / 18.2)};
}

}  // namespace peldor::testing
