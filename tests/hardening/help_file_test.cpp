// SPDX-License-Identifier: GPL-3.0-or-later
// Help files that are not plain text, opened by F1 at the title or on the tuning screen: binary
// bytes, NUL bytes, a line of a megabyte, mixed CR, LF and Ctrl+Z, a directory, an unreadable
// file. The viewer shows the pages those bytes make, or the run ends with the console's report;
// nothing crashes.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

constexpr const char* kPrompt = "              press any key to continue  or  Q to restart program";
constexpr const char* kDesignEntry = "a\r50\r0\r100\r\r\r";

// The rows of a page: its lines as the screen shows them, then the prompt.
std::vector<std::string> page(std::vector<std::string> rows) {
  rows.emplace_back(kPrompt);
  return rows;
}

std::vector<std::string> report(const std::string& message, const char* location) {
  return {"", message + " in module PELDOR   at address " + location, "",
          "Hit any key to return to system"};
}

// F1 at the title, or on the tuning screen of the designed 50 ohm load.
void pressHelp(HeadlessConsole& h, bool fromTuningScreen) {
  if (fromTuningScreen) h.keyboard.type(kDesignEntry);
  h.keyboard.at(Nanos{1}).press(keys::function(1));
}

// A megabyte line of letters, one letter for each 80 columns, so that the rows left on the
// screen after it scrolled past tell which part of the line they hold.
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
std::string megabyteLine() {
  std::string line(kMegabyte, ' ');
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('A' + (i / 80) % 26);
  return line;
}

// The line fills 13107 whole rows and 16 columns of row 13108. Rows 1 to 24 scroll, and the
// three line ends that follow (the line's, "after"'s, the prompt's) push it up three rows: row r
// of the screen holds row 13086 + r of the line (counted from 0).
std::vector<std::string> megabytePage() {
  std::vector<std::string> rows;
  constexpr std::size_t kWholeRows = kMegabyte / 80;
  for (std::size_t r = 1; r <= 21; ++r) {
    const std::size_t lineRow = 13086 + r;
    const std::size_t width = lineRow < kWholeRows ? 80 : kMegabyte % 80;
    rows.emplace_back(width, static_cast<char>('A' + lineRow % 26));
  }
  rows.emplace_back("after");
  return page(rows);
}

struct HelpCase {
  std::string name;
  std::function<void(const TemporaryDirectory&)> makeFile;
  bool fromTuningScreen;
  std::vector<std::string> expected;
  std::optional<int> exitStatus;  // nothing: the viewer still waits at its prompt
};

// Bytes that are no well-formed UTF-8 and no control that acts: each is shown as its own glyph.
// 0xC0 0xAF is an overlong '/', 0xED 0xA0 0x80 a surrogate, 0xF5 a lead past Unicode.
const std::string kBinaryLine =
    "\xFF\xFE\x80\xBF\xC0\xAF\xC3\x28\xE2\x82\x28\xED\xA0\x80\xF5\x80\x01\x02\x1B\x7F";
const std::string kBinaryGlyphs = "\u00A0■Ç┐└»├(Γé(φáÇ⌡Ç☺☻←⌂";

TEST(HelpFileBytes, ShowTheirPagesOrTheReport) {
  const HelpCase cases[] = {
      {"binary bytes at the title",
       [](auto& d) { d.write("peldor.doc", kBinaryLine + "\r\n" + kBinaryLine); }, false,
       page({kBinaryGlyphs, kBinaryGlyphs}), std::nullopt},
      {"binary bytes on the tuning screen",
       [](auto& d) { d.write("peldor.doc", kBinaryLine + "\r\n"); }, true, page({kBinaryGlyphs}),
       std::nullopt},
      // NUL bytes are dropped, also where they make up a whole line or the whole file.
      {"NUL bytes inside and between lines",
       [](auto& d) { d.write("peldor.doc", std::string("N\0U\0L\0\r\n\0\0\0\r\n\0tail", 18)); },
       true, page({"NUL", "", "tail"}), std::nullopt},
      {"nothing but NUL bytes", [](auto& d) { d.write("peldor.doc", std::string(5, '\0')); }, false,
       page({""}), std::nullopt},
      {"a line of a megabyte",
       [](auto& d) { d.write("peldor.doc", megabyteLine() + "\r\nafter\r\n"); }, false,
       megabytePage(), std::nullopt},
      // CR ends a line (with its LF); a lone LF and a CR right after it stay in the line and act
      // as line ends when printed; Ctrl+Z ends the file.
      {"mixed CR, LF and Ctrl+Z",
       [](auto& d) {
         d.write("peldor.doc", "one\rtwo\nthree\r\nfour\n\rfive\r\rsix\r\n\x1Aseven\r\n");
       },
       true, page({"one", "two", "three", "four", "", "five", "", "six"}), std::nullopt},
      {"LF LF CR", [](auto& d) { d.write("peldor.doc", "a\n\n\rb\r\n"); }, false,
       page({"a", "", "", "b"}), std::nullopt},
      {"Ctrl+Z before the first line", [](auto& d) { d.write("peldor.doc", "\x1Aline 1\r\n"); },
       true, report("Input past end of file", "1A2F:0148"), 1},
      {"an empty file", [](auto& d) { d.write("peldor.doc", ""); }, false,
       report("Input past end of file", "1A2F:0148"), 1},
      {"a directory at the title", [](auto& d) { d.write("peldor.doc/inside", "line 1\r\n"); },
       false, report("Path/File access error", "1A2F:0132"), 1},
      {"a directory on the tuning screen",
       [](auto& d) { std::filesystem::create_directory(d.path() / "peldor.doc"); }, true,
       report("Path/File access error", "1A2F:0132"), 1},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    c.makeFile(directory);
    HeadlessConsole h;
    pressHelp(h, c.fromTuningScreen);
    if (c.exitStatus) h.keyboard.after(std::chrono::seconds(5)).press(keys::typed('a'));
    EXPECT_EQ(runProgram(h), c.exitStatus);
    EXPECT_TRUE(screenIs(h.rows(), c.expected));
  }
}

TEST(HelpFileBytes, AnUnreadableFileGivesTheAccessReport) {
  // Root reads a file of mode 0 all the same: run as root, the case runs in a child that has
  // given root up for the unprivileged user nobody.
  const bool root = geteuid() == 0;
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  for (const bool fromTuningScreen : {false, true}) {
    SCOPED_TRACE(fromTuningScreen ? "tuning screen" : "title");
    TemporaryDirectory directory;
    directory.write("peldor.doc", numberedLines(3));
    ASSERT_EQ(chmod((directory.path() / "peldor.doc").c_str(), 0), 0);
    auto reported = [&] {
      HeadlessConsole h;
      pressHelp(h, fromTuningScreen);
      h.keyboard.after(std::chrono::seconds(5)).press(keys::typed('a'));
      return runProgram(h) == 1 &&
             screenIs(h.rows(), report("Path/File access error", "1A2F:0132"));
    };
    if (!root) {
      EXPECT_TRUE(reported());
      continue;
    }
    ASSERT_EQ(chmod(directory.path().c_str(), 0755), 0);
    constexpr unsigned kNobody = 65534;  // the user and group nobody
    EXPECT_EXIT(
        {
          if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            std::_Exit(3);
          std::_Exit(reported() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A help file that is no regular file: a named pipe that nobody writes, whose opening would
// wait for a writer for ever, or a device that never ends, /dev/zero, whose NUL bytes would be
// read and dropped for ever. Each run goes in a child process with an alarm, so that a hang
// fails the case instead of the whole suite.
TEST(HelpFileBytes, APipeOrADeviceGivesTheAccessReportRatherThanAHang) {
  const struct {
    std::string name;
    std::function<void(const TemporaryDirectory&)> makeFile;
  } cases[] = {
      {"a named pipe",
       [](auto& d) { ASSERT_EQ(mkfifo((d.path() / "peldor.doc").c_str(), 0600), 0); }},
      {"/dev/zero",
       [](auto& d) { std::filesystem::create_symlink("/dev/zero", d.path() / "peldor.doc"); }},
  };
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    c.makeFile(directory);
    EXPECT_EXIT(
        {
          alarm(10);
          HeadlessConsole h;
          pressHelp(h, true);
          h.keyboard.after(std::chrono::seconds(5)).press(keys::typed('a'));
          const bool reported = runProgram(h) == 1 &&
                                screenIs(h.rows(), report("Path/File access error", "1A2F:0132"));
          std::_Exit(reported ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Lines by the reader's rules, counted here on their own: CR (with a following LF) ends a line
// unless it comes right after a lone LF; the file ends at its last byte.
int countLines(const std::string& bytes) {
  int lines = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    ++lines;
    bool afterLineFeed = false;
    while (at < bytes.size()) {
      const char c = bytes[at++];
      if (c == '\r' && !afterLineFeed) {
        if (at < bytes.size() && bytes[at] == '\n') ++at;
        break;
      }
      afterLineFeed = c == '\n';
    }
  }
  return lines;
}

// Random bytes, every value but Ctrl+Z, with the controls that clear the screen, home the cursor
// and ring the bell among them: the viewer pages them 22 lines at a time, and the key after the
// last page starts the program afresh.
TEST(HelpFileBytes, RandomBytesArePagedTwentyTwoLinesAtATime) {
  std::mt19937 random(20240611);
  std::string bytes;
  std::uniform_int_distribution<int> byte(0, 255);
  while (bytes.size() < 6000) {
    int b = byte(random);
    if (b == 0x1A) continue;
    if (random() % 40 == 0) b = '\r';
    bytes += static_cast<char>(b);
  }
  const int lines = countLines(bytes);
  const int pages = (lines + 21) / 22;
  ASSERT_GE(pages, 3);
  for (const int keysPressed : {pages - 1, pages}) {
    SCOPED_TRACE(keysPressed);
    TemporaryDirectory directory;
    directory.write("peldor.doc", bytes);
    HeadlessConsole h;
    pressHelp(h, false);
    for (int i = 0; i < keysPressed; ++i) h.keyboard.after(Nanos{1}).press(keys::typed(' '));
    EXPECT_EQ(runProgram(h), std::nullopt);
    EXPECT_TRUE(h.keyboard.finished());
    const std::vector<std::string> rows = h.rows();
    if (keysPressed < pages) {
      EXPECT_NE(std::find(rows.begin(), rows.end(), kPrompt), rows.end());
    } else {
      EXPECT_TRUE(screenIs(rows, titleScreen()));
    }
  }
}

}  // namespace
}  // namespace peldor::testing
