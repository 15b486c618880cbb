// SPDX-License-Identifier: GPL-3.0-or-later
// The help text we ship: CR LF line ends, lines that fit the screen, and pages of 22 lines that
// the viewer shows one after another before it starts the program afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

std::string shippedHelp() {
  std::ifstream in(std::filesystem::path(PELDOR_SOURCE_DIR) / "data" / "peldor.doc",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The file's lines, each of which must end in CR LF.
std::vector<std::string> shippedLines() {
  const std::string bytes = shippedHelp();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
  return lines;
}

TEST(ShippedHelp, LinesEndInCrLfAndFitTheScreen) {
  const std::vector<std::string> lines = shippedLines();
  EXPECT_GT(lines.size(), 22u * 3);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.find_first_of("\r\n\t\x1a"), std::string::npos) << line;
  }
}

TEST(ShippedHelp, PagesTwentyTwoLinesAtATimeThenRestarts) {
  const std::vector<std::string> lines = shippedLines();
  TemporaryDirectory directory;
  directory.write("peldor.doc", shippedHelp());
  const std::size_t pages = (lines.size() + 21) / 22;
  for (std::size_t page = 0; page <= pages; ++page) {
    HeadlessConsole h;
    h.keyboard.at(Nanos{1}).press(keys::function(1));
    for (std::size_t turn = 0; turn < page; ++turn) h.keyboard.after(Nanos{1}).type(" ");
    EXPECT_EQ(runProgram(h), std::nullopt);
    if (page == pages) {
      EXPECT_TRUE(screenIs(h.rows(), titleScreen())) << "a key after the last page restarts";
      break;
    }
    std::vector<std::string> expected;
    for (std::size_t i = page * 22; i < std::min(lines.size(), page * 22 + 22); ++i) {
      std::string row = lines[i];
      row.erase(row.find_last_not_of(' ') + 1);
      expected.push_back(row);
    }
    expected.emplace_back("              press any key to continue  or  Q to restart program");
    EXPECT_TRUE(screenIs(h.rows(), expected)) << "page " << page + 1;
  }
}

}  // namespace
}  // namespace peldor::testing
