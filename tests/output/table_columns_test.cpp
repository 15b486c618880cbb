// SPDX-License-Identifier: GPL-3.0-or-later
// The lines above a table at a glance fold at spaces to 80 display columns; wide, they stay whole.
#include "output/table_columns.h"

#include <gtest/gtest.h>

namespace peldor::output {
namespace {

// A fold goes back to the last ", " or "; " when little follows it, so that a figure keeps its
// unit; a word longer than the width stays whole.
TEST(FittedLines, FoldAtSpacesTo80Columns) {
  const std::string path = "/home/ham/" + std::string(90, 'a') + ".s1p";
  const std::string words =
      "Tuner: C1 20 to 100 pF, C2 20 to 100 pF, L 0.3, 0.6, 1.2, 2.5, 5, "
      "7.5, 10, 15, 20, 26 µH (taps)";
  const std::string exact = std::string(79, 'x') + "µ";  // 80 columns in 81 bytes
  const std::string circle =
      "72 loads on the SWR 50 circle at 28 MHz; Z0 50 ohm, coil Q 100, lossless capacitors, 100 "
      "W; the least loss";
  const std::vector<std::string> given = {words, exact, "Loads from " + path + ", Z0 50 ohm", "",
                                          circle};
  EXPECT_EQ(fittedLines(given, TableColumns::AtAGlance),
            (std::vector<std::string>{
                "Tuner: C1 20 to 100 pF, C2 20 to 100 pF, L 0.3, 0.6, 1.2, 2.5, 5, 7.5, 10,",
                "  15, 20, 26 µH (taps)", exact, "Loads from", "  " + path + ",", "  Z0 50 ohm", "",
                "72 loads on the SWR 50 circle at 28 MHz; Z0 50 ohm, coil Q 100,",
                "  lossless capacitors, 100 W; the least loss"}));
  EXPECT_EQ(fittedLines(given, TableColumns::All), given);
}

}  // namespace
}  // namespace peldor::output
