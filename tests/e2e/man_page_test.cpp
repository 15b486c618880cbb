// The manual page as built: both of Debian's man formatters read it without a single warning.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/shell_command.h"
#include "tests/e2e/tmux_pane.h"

namespace peldor {
namespace {

const std::string kManPage = e2e::shellQuote(std::string(PELDOR_BUILD_DIR) + "/peldor.1");

TEST(ManPage, GroffFormatsItWithoutAWarning) {
  const e2e::CommandResult groff = e2e::runCommand("groff -man -ww -z " + kManPage + " 2>&1");
  EXPECT_EQ(groff.exitStatus, 0);
  EXPECT_EQ(groff.output, "");
}

TEST(ManPage, MandocLintsItWithoutAWarning) {
  const e2e::CommandResult mandoc =
      e2e::runCommand("mandoc -T lint -W warning " + kManPage + " 2>&1");
  EXPECT_EQ(mandoc.exitStatus, 0);
  EXPECT_EQ(mandoc.output, "");
}

}  // namespace
}  // namespace peldor
