// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT sent from outside while the program waits at the title, at an entry
// prompt, on the tuning screen and at the help prompt: the run ends with 128 plus the signal's
// number, and the terminal's modes are those it had before the run.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/e2e/program_copy.h"

namespace peldor::e2e {
namespace {

// Each brings a freshly started run to its state; false when the screen never showed it.
struct State {
  const char* name;
  std::function<bool(TmuxPane&)> reach;
};

bool atTitle(TmuxPane& pane) {
  return pane.waitFor("Press any key to proceed.");
}

bool atEntryPrompt(TmuxPane& pane) {
  if (!atTitle(pane)) return false;
  pane.text("a");
  if (!pane.waitFor("Shall I DESIGN")) return false;
  pane.keys({"Enter"});
  if (!pane.waitFor("Load resistance, ohms?")) return false;
  pane.text("5");  // half an answer typed
  return pane.waitFor("(un-normalised) 5");
}

bool onTuningScreen(TmuxPane& pane) {
  if (!atEntryPrompt(pane)) return false;
  pane.text("0");
  pane.keys({"Enter"});
  for (const char* answer : {"0", "100", "3.5", "100"}) {
    pane.text(answer);
    pane.keys({"Enter"});
  }
  return pane.waitFor("F10   Show loss, R0");
}

bool atHelpPrompt(TmuxPane& pane) {
  if (!atTitle(pane)) return false;
  pane.keys({"F1"});
  return pane.waitFor("press any key to continue  or  Q to restart program");
}

TEST(Signals, FromOutsideEndTheRunAndRestoreTheTerminalInEveryState) {
  const State states[] = {{"title", atTitle},
                          {"entry prompt", atEntryPrompt},
                          {"tuning screen", onTuningScreen},
                          {"help prompt", atHelpPrompt}};
  const struct {
    const char* name;
    int number;
  } signals[] = {{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}};
  for (const auto& sig : signals) {
    for (const State& state : states) {
      SCOPED_TRACE(std::string("SIG") + sig.name + " at the " + state.name);
      std::string name = std::string(sig.name) + "-" + state.name;
      std::replace(name.begin(), name.end(), ' ', '-');
      ProgramCopy copy(name, true);
      auto pane = copy.start();
      if (!state.reach(*pane)) {
        ADD_FAILURE() << "the state never showed";
        continue;
      }
      ASSERT_TRUE(copy.signal(sig.name));
      ASSERT_TRUE(copy.finished());
      EXPECT_EQ(copy.status(), std::to_string(128 + sig.number) + "\n");
      EXPECT_TRUE(copy.modesRestored());
    }
  }
}

}  // namespace
}  // namespace peldor::e2e
