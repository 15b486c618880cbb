// The built program refuses a standard input that is not a terminal, with one line and a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/e2e/tmux_pane.h"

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

}  // namespace
}  // namespace peldor
