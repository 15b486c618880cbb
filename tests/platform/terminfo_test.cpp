// SPDX-License-Identifier: GPL-3.0-or-later
// The terminfo reader against ncurses' own tools: the bce flag of the system's entries as
// infocmp prints it, entries compiled by tic in both formats and both kinds of directory, and
// where entries are looked for.
#include "platform/terminal/terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace peldor {
namespace {

namespace fs = std::filesystem;

std::string commandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

const std::vector<std::string> kSystem = terminfoDirectories(nullptr, nullptr, nullptr);

TEST(Terminfo, TellsBceAsInfocmpDoes) {
  // The terminals the program meets most, those of the notes among them: screen lacks bce,
  // screen-bce, xterm and tmux have it.
  for (const char* term : {"xterm", "xterm-256color", "screen", "screen-bce", "screen-256color",
                           "tmux-256color", "linux", "vt100", "rxvt-unicode", "dumb"}) {
    SCOPED_TRACE(term);
    const std::string entry = commandOutput(std::string("infocmp -1 ") + term + " 2>/dev/null");
    if (entry.empty()) {
      EXPECT_EQ(backColourErase(term, kSystem), std::nullopt) << "infocmp finds no entry";
      continue;
    }
    EXPECT_EQ(backColourErase(term, kSystem), entry.find("\tbce,\n") != std::string::npos);
  }
  EXPECT_EQ(backColourErase("screen", kSystem), false);
  EXPECT_EQ(backColourErase("screen-bce", kSystem), true);
  EXPECT_EQ(backColourErase("xterm-256color", kSystem), true);
}

class CompiledEntries : public testing::Test {
 protected:
  CompiledEntries()
      : dir_(fs::temp_directory_path() / ("peldor-terminfo-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // One entry with numbers past 16 bits, which tic writes in the 32-bit format.
    std::ofstream(dir_ / "source") << "wide|with numbers past 16 bits,\n"
                                      "\tbce, colors#16777216, pairs#65536,\n"
                                      "plain|without bce,\n"
                                      "\tam, cols#80,\n";
    const std::string command =
        "tic -o " + (dir_ / "db").string() + " " + (dir_ / "source").string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  ~CompiledEntries() override { fs::remove_all(dir_); }

  const fs::path& dir() const { return dir_; }
  std::vector<std::string> only(const fs::path& db) const { return {db.string()}; }

 private:
  fs::path dir_;
};

TEST_F(CompiledEntries, AreReadInBothFormatsAndBothKindsOfDirectory) {
  const fs::path db = dir() / "db";
  EXPECT_EQ(backColourErase("wide", only(db)), true);
  EXPECT_EQ(backColourErase("plain", only(db)), false);
  EXPECT_EQ(backColourErase("absent", only(db)), std::nullopt);

  // Filed under the first letter's code in hexadecimal, as on macOS.
  const fs::path hex = dir() / "hex";
  fs::create_directories(hex / "70");
  fs::copy_file(db / "p" / "plain", hex / "70" / "plain");
  EXPECT_EQ(backColourErase("plain", only(hex)), false);

  // Something that is no compiled entry is not one; the next directory is looked in.
  fs::create_directories(dir() / "bad" / "w");
  std::ofstream(dir() / "bad" / "w" / "wide") << "not a terminfo entry";
  std::ofstream(dir() / "bad" / "w" / "wee") << "\x1a";
  EXPECT_EQ(backColourErase("wide", {(dir() / "bad").string(), db.string()}), true);
  EXPECT_EQ(backColourErase("wee", only(dir() / "bad")), std::nullopt) << "cut short";
}

TEST_F(CompiledEntries, NamesThatWouldLeadOutOfTheDirectoriesAreNotLookedUp) {
  // "../db/w/wide" filed under "." would lead to an entry.
  const auto db = only(dir() / "db");
  for (const char* term : {"", "../db/w/wide", "w/wide", ".", ".."}) {
    SCOPED_TRACE(term);
    EXPECT_EQ(backColourErase(term, db), std::nullopt);
  }
}

TEST(Terminfo, LooksWhereNcursesLooks) {
  using Dirs = std::vector<std::string>;
  const Dirs system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  auto with = [&](Dirs first) {
    first.insert(first.end(), system.begin(), system.end());
    return first;
  };
  EXPECT_EQ(terminfoDirectories(nullptr, nullptr, nullptr), system);
  EXPECT_EQ(terminfoDirectories(nullptr, "/home/op", nullptr), with({"/home/op/.terminfo"}));
  EXPECT_EQ(terminfoDirectories("/mine", "/home/op", nullptr), with({"/mine"}))
      << "$TERMINFO in place of ~/.terminfo";
  EXPECT_EQ(terminfoDirectories("", "/home/op", "/a::/b"),
            with({"/home/op/.terminfo", "/a", "/etc/terminfo", "/b"}))
      << "an empty entry of $TERMINFO_DIRS is /etc/terminfo";
}

}  // namespace
}  // namespace peldor
