// SPDX-License-Identifier: GPL-3.0-or-later
// spaces(): that many blanks, none for 0, past the row of blanks kept for the run too; a negative
// count is an illegal function call.
#include <gtest/gtest.h>

#include "tests/support/headless_console.h"

namespace peldor::testing {
namespace {

TEST(Spaces, GivesThatManyBlanksAndRefusesANegativeCount) {
  HeadlessConsole h;
  const auto outcome = h.run([&](Console& con) {
    for (const int count : {0, 5, 70, 160, 161, 1000}) {
      const Blanks blanks = con.spaces(count);
      EXPECT_EQ(blanks.text(), std::string(static_cast<std::size_t>(count), ' ')) << count;
      const std::string copied = con.spaces(count);
      EXPECT_EQ(copied.size(), static_cast<std::size_t>(count));
    }
    (void)con.spaces(-1);
  });
  EXPECT_EQ(outcome, std::nullopt);  // the report waits for a key
  EXPECT_TRUE(h.row(2).starts_with("Illegal function call in module PELDOR")) << h.row(2);
}

}  // namespace
}  // namespace peldor::testing
