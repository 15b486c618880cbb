// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning screen's fields: each rewrite blanks the field's fixed width first, so a value
// that ran on past its field leaves what it wrote beyond that width.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

TEST(TuningScreen, ARewriteBlanksTheFixedWidthAndNoMore) {
  HeadlessConsole h;
  // C1, C2, L and the load too wide for their pictures; Down, Left, F5 and F7 make them fit.
  h.keyboard.type("an\r10000\r10000\r100\r\r100000\r\r3.5\r");
  h.keyboard.at(Nanos{1}).press(keys::keypadDown());
  for (const KeyPress& key : {keys::keypadLeft(), keys::function(5), keys::function(7)})
    h.keyboard.after(Nanos{1}).press(key);
  EXPECT_EQ(runProgram(h), std::nullopt);
  // What was "%10000.0", "%100.000" and "%100000" keeps its last characters past the width.
  EXPECT_TRUE(screenIs(
      h.rows(), tuningScreen({"99.90000", "%1000000", "9999900", "    0", "  3.50", "9999.0 0",
                              "9999.0 0", "%1992.7274", "   48.24331", " 2191.30811"})
                    .rows()));
}

TEST(TuningScreen, AnOverflowedResultIsBlankedAwayWhenItFitsAgain) {
  HeadlessConsole h;
  // C1 = 34 pF gives an SWR of ten characters; 66 steps up give the 100 pF screen exactly.
  h.keyboard.type("an\r34\r\r5\r\r50\r\r3.5\r");
  h.keyboard.at(Nanos{1}).press(keys::keypadUp());
  for (int i = 1; i < 66; ++i) h.keyboard.after(Nanos{1}).press(keys::keypadUp());
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(
      screenIs(h.rows(), tuningScreen({" 5.000", "%1000000", "   50", "    0", "  3.50", " 100.0",
                                       " 100.0", "397.0690", "    4.98099", " -310.42822"})
                             .rows()));
}

}  // namespace
}  // namespace peldor::testing
