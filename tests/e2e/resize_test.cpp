// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal made smaller than 80 x 24 during a run and then 80 x 25 again: a notice while it
// is small, and afterwards the whole screen as it was; a key pressed while it is small still
// acts, and the screen that comes back shows what it did.
#include <gtest/gtest.h>

#include "tests/e2e/program_copy.h"
#include "tests/support/headless_console.h"
#include "tests/support/program_run.h"

namespace peldor::e2e {
namespace {

using testing::HeadlessConsole;
using testing::screenIs;

constexpr const char* kNotice = "PELDOR needs a terminal of at least 80 columns and 24 rows;";

bool anyRowHas(TmuxPane& pane, const std::string& text) {
  for (const std::string& row : pane.rows())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

TEST(Resize, ASmallTerminalShowsANoticeAndTheScreenComesBackWhole) {
  ProgramCopy copy("resize", false);
  auto pane = copy.start();
  ASSERT_TRUE(enterDesignedNetwork(*pane));
  pane->keys({"F10"});
  ASSERT_TRUE(pane->waitFor("min load reactance is"));
  const std::vector<std::string> before = pane->rows();
  ASSERT_EQ(before.size(), 25u);

  pane->resize(60, 20);
  ASSERT_TRUE(pane->waitFor("this one has 60 columns and 20 rows."));
  EXPECT_TRUE(anyRowHas(*pane, kNotice));
  EXPECT_FALSE(anyRowHas(*pane, "F10   Show loss, R0"));
  pane->resize(80, 25);
  ASSERT_TRUE(pane->waitForGone(kNotice));
  ASSERT_TRUE(pane->waitFor("F10   Show loss, R0"));
  EXPECT_TRUE(screenIs(pane->rows(), before));

  // Up while the terminal is small: C1 goes up by 1 pF, which the screen shows once it is back.
  pane->resize(79, 24);
  ASSERT_TRUE(pane->waitFor("this one has 79 columns and 24 rows."));
  pane->keys({"Up"});
  pane->resize(80, 25);
  ASSERT_TRUE(pane->waitFor(" 910.5 pF"));
  HeadlessConsole model;
  model.keyboard.type("a\r50\r0\r100\r3.5\r100\r");
  model.keyboard.whenScreenShows("END   Restart").press(keys::function(10));
  model.keyboard.whenScreenShows("min load reactance is").press(keys::up());
  EXPECT_EQ(testing::runProgram(model), std::nullopt);
  EXPECT_TRUE(screenIs(pane->rows(), model.rows()));

  pane->keys({"Escape"});
  ASSERT_TRUE(copy.finished());
  EXPECT_EQ(copy.status(), "0\n");
  EXPECT_TRUE(copy.modesRestored());
}

}  // namespace
}  // namespace peldor::e2e
