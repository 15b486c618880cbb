// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal made smaller than 80 x 24 during a run and then 80 x 25 again: a notice while it
// is small, and afterwards the whole screen as it was. While the notice shows, keys are ignored
// (they would act unseen) but Esc, which ends the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/program_copy.h"
#include "tests/support/headless_console.h"
#include "tests/support/program_run.h"

namespace peldor::e2e {
namespace {

using testing::HeadlessConsole;
using testing::screenIs;

constexpr const char* kNotice = "PELDOR needs a terminal of at least 80 columns and 24 rows;";
constexpr const char* kOnlyEsc = "Until then every key but Esc is ignored; Esc ends PELDOR.";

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

  // Up, Z and F10 while the terminal is small do nothing: the screen comes back as it was.
  pane->resize(79, 24);
  ASSERT_TRUE(pane->waitFor("this one has 79 columns and 24 rows."));
  EXPECT_TRUE(anyRowHas(*pane, kOnlyEsc));
  pane->keys({"Up", "F10"});
  pane->text("z");
  usleep(300'000);  // the keys are read while the terminal is still small
  pane->resize(80, 25);
  ASSERT_TRUE(pane->waitFor("F10   Show loss, R0"));
  EXPECT_TRUE(screenIs(pane->rows(), before));
  pane->keys({"Up"});
  ASSERT_TRUE(pane->waitFor(" 910.5 pF")) << "keys act again once the screen is back";
  HeadlessConsole model;
  model.keyboard.type("a\r50\r0\r100\r3.5\r100\r");
  model.keyboard.whenScreenShows("END   Restart").press(keys::function(10));
  model.keyboard.whenScreenShows("min load reactance is").press(keys::up());
  EXPECT_EQ(testing::runProgram(model), std::nullopt);
  EXPECT_TRUE(screenIs(pane->rows(), model.rows()));

  // Esc while the notice shows ends the run, as always.
  pane->resize(60, 20);
  ASSERT_TRUE(pane->waitFor("this one has 60 columns and 20 rows."));
  pane->keys({"Escape"});
  ASSERT_TRUE(copy.finished());
  EXPECT_EQ(copy.status(), "0\n");
  EXPECT_TRUE(copy.modesRestored());
}

}  // namespace
}  // namespace peldor::e2e
