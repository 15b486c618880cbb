// SPDX-License-Identifier: GPL-3.0-or-later
// The built program in a real terminal: tmux runs it at 80 x 25, keys go in by send-keys, and the
// captured pane must show what the program's own screen model shows for the same keys. The
// terminal's modes after the run must equal those before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/program_copy.h"
#include "tests/support/headless_console.h"
#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor {
namespace {

namespace fs = std::filesystem;
using e2e::enterDesignedNetwork;
using e2e::ProgramCopy;
using testing::HeadlessConsole;
using testing::runProgram;
using testing::screenIs;

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows the program's screen model shows after the same typed text and keys.
std::vector<std::string> modelAfter(const fs::path& helpDirectory,
                                    const std::function<void(ScriptedKeyboard&)>& script) {
  HeadlessConsole h;
  script(h.keyboard);
  runProgram(h, {helpDirectory.string()});
  return h.rows();
}

// Load 50 ohm, reactance 0, R0 100 ohm, 3.5 MHz, Q 100.
const testing::TuningFields kDesigned = {" 2.274",      " 100",       "   50",  "    0",
                                         "  3.50",      " 909.5",     " 909.5", "  1.0200",
                                         "   50.00000", "   -0.99010"};

TEST(TerminalRun, DesignTuneReportHelpRestartAndStop) {
  ProgramCopy copy("tour", true);
  const fs::path& dir = copy.directory();
  auto pane = copy.start();
  ASSERT_TRUE(pane->waitFor("PELDOR, version 1.50, 5 January 1996"));
  ASSERT_TRUE(enterDesignedNetwork(*pane));
  EXPECT_TRUE(screenIs(pane->rows(), testing::tuningScreen(kDesigned).rows()));

  const auto designed = [](ScriptedKeyboard& k) { k.type("a\r50\r0\r100\r3.5\r100\r"); };
  pane->keys({"Up"});
  ASSERT_TRUE(pane->waitFor(" 910.5 pF"));
  EXPECT_TRUE(screenIs(pane->rows(), modelAfter(dir, [&](ScriptedKeyboard& k) {
                         designed(k);
                         k.whenScreenShows("END   Restart").press(keys::up());
                       })));

  pane->keys({"F10"});
  ASSERT_TRUE(pane->waitFor("min load reactance is"));
  EXPECT_TRUE(screenIs(pane->rows(), modelAfter(dir, [&](ScriptedKeyboard& k) {
                         designed(k);
                         k.whenScreenShows("END   Restart").press(keys::up());
                         k.whenScreenShows(" 910.5 pF").press(keys::function(10));
                       })));

  // F1: the help file's first page, 22 lines, and the prompt below it.
  pane->keys({"F1"});
  ASSERT_TRUE(pane->waitFor("press any key to continue  or  Q to restart program"));
  std::vector<std::string> page;
  {
    std::istringstream doc(slurp(dir / "peldor.doc"));
    for (std::string line; page.size() < 22 && std::getline(doc, line);) {
      line.erase(line.find_last_not_of(" \r") + 1);
      page.push_back(line);
    }
  }
  page.push_back("              press any key to continue  or  Q to restart program");
  EXPECT_TRUE(screenIs(pane->rows(), page));

  pane->text(" ");
  ASSERT_TRUE(pane->waitFor("page 2 of"));
  pane->text("q");
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"End"});  // a restart at the title shows the title again
  usleep(300'000);
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"Escape"});
  ASSERT_TRUE(copy.finished());
  EXPECT_EQ(copy.status(), "0\n");
  EXPECT_TRUE(copy.modesRestored());
  // The last screen stays in the terminal after the run.
  EXPECT_TRUE(pane->waitFor("Press <f1> any time for more detailed help."));
}

TEST(TerminalRun, AFatalErrorReportRestoresTheTerminal) {
  ProgramCopy copy("fatal", false);  // no help file anywhere near the program
  auto pane = copy.start();
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"F1"});
  ASSERT_TRUE(pane->waitFor("Hit any key to return to system"));
  EXPECT_TRUE(pane->waitFor("File not found in module PELDOR   at address "));
  usleep(600'000);  // past the report's pause
  pane->text("k");
  ASSERT_TRUE(copy.finished());
  EXPECT_EQ(copy.status(), "1\n");
  EXPECT_TRUE(copy.modesRestored());
}

}  // namespace
}  // namespace peldor
