// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program: `cmake --install` puts it in bin/ and its help in share/peldor/, and the
// program started from elsewhere finds the help there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/tmux_pane.h"

namespace peldor {
namespace {

namespace fs = std::filesystem;
using e2e::shellQuote;

TEST(Install, TheInstalledProgramFindsItsHelpFile) {
  const fs::path prefix =
      fs::temp_directory_path() / ("peldor-install-" + std::to_string(getpid()));
  const fs::path elsewhere = prefix / "elsewhere";
  fs::create_directories(elsewhere);
  ASSERT_EQ(std::system(("cmake --install " + shellQuote(PELDOR_BUILD_DIR) + " --prefix " +
                         shellQuote(prefix.string()) + " >/dev/null")
                            .c_str()),
            0);
  EXPECT_TRUE(fs::exists(prefix / "bin" / "peldor"));
  EXPECT_TRUE(fs::exists(prefix / "share" / "peldor" / "peldor.doc"));
  {
    e2e::TmuxPane pane(shellQuote((prefix / "bin" / "peldor").string()) + "; sleep 600", elsewhere);
    ASSERT_TRUE(pane.waitFor("Press any key to proceed."));
    pane.keys({"F1"});
    EXPECT_TRUE(pane.waitFor("press any key to continue  or  Q to restart program"));
    EXPECT_TRUE(pane.waitFor("page 1 of"));
  }
  fs::remove_all(prefix);
}

}  // namespace
}  // namespace peldor
