// SPDX-License-Identifier: GPL-3.0-or-later
// The built program refuses a standard input that is not a terminal, and a terminal that cannot
// place the cursor, with one line and a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/e2e/program_copy.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/headless_console.h"

namespace peldor {
namespace {

TEST(NotATerminal, IsRefusedWithOneLineAndAFailure) {
  const std::string command = e2e::shellQuote(PELDOR_BINARY) + " < /dev/null 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    output.append(buffer.data(), n);
  const int status = pclose(pipe);
  EXPECT_EQ(output, "peldor: standard input is not a terminal\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The pane shows the one line and nothing else: no screen was drawn, no mode was changed.
TEST(DumbTerminal, IsRefusedWithOneLineAndAFailure) {
  e2e::ProgramCopy copy("dumb", false);
  auto pane = copy.start("TERM=dumb");
  ASSERT_TRUE(copy.finished());
  EXPECT_EQ(copy.status(), "1\n");
  EXPECT_TRUE(copy.modesRestored());
  std::vector<std::string> expected(25);
  expected[0] = "peldor: the terminal cannot place the cursor (TERM is dumb)";
  EXPECT_TRUE(testing::screenIs(pane->rows(), expected));
}

}  // namespace
}  // namespace peldor
