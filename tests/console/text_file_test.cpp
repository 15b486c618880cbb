// SPDX-License-Identifier: GPL-3.0-or-later
// The line rules of text files and the reports for files that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/headless_console.h"

namespace peldor {
namespace {

using testing::HeadlessConsole;
namespace fs = std::filesystem;

// Checks how the console splits a file's bytes into lines and which fatal report it gives when a
// file cannot be opened or read. Each test gets a temporary directory named after the process and
// the test, so parallel runs do not collide. Bytes are written there, then read back through a
// fresh headless console, and the body hands its results out through captured variables. A body
// that reads to the end finishes with endProgram, while one that should fail is left to run into
// the report.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("peldor-text-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  // Deleting an entry takes permission on the directory, not on the file, so even the mode 0 file
  // of Reports goes.
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Reads every line until the end of the file, as the help viewer does.
  std::vector<std::string> readAll(const std::string& path) {
    std::vector<std::string> lines;
    HeadlessConsole h;
    h.run([&](Console& con) {
      con.openForReading(path);
      while (!con.atEndOfFile()) lines.push_back(con.readLine());
      con.closeFile();
      con.endProgram();
    });
    return lines;
  }
  // The message of the fatal error report an action gives.
  std::string reportOf(const std::function<void(Console&)>& body) {
    HeadlessConsole h;
    // The report waits for a key. Without this press the run would not end as FatalError.
    h.keyboard.whenScreenShows("Hit any key")
        .after(std::chrono::seconds(1))
        .press(keys::typed('x'));
    EXPECT_EQ(h.run(body), RunOutcome::FatalError);
    // The message is what stands before the marker: "File not found in module PELDOR   at address
    // ..." gives "File not found".
    for (const std::string& row : h.rows())
      if (const auto at = row.find(" in module PELDOR   at address "); at != std::string::npos)
        return row.substr(0, at);
    return "(no report)";
  }

  fs::path dir;
};

TEST_F(TextFileTest, LineRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The NUL case passes its length, 5, because a plain literal would stop at the NUL and hold only
  // "a".
  const std::vector<Case> cases = {
      {"cr lf", "one\r\ntwo\r\n", {"one", "two"}},
      {"cr alone", "one\rtwo\r", {"one", "two"}},
      {"no end on the last line", "one\r\ntwo", {"one", "two"}},
      {"lone lf belongs to the line", "a\nb\r\n", {"a\nb"}},
      {"cr right after a lone lf too", "a\n\rb\r\nc\r\n", {"a\n\rb", "c"}},
      {"nul dropped", std::string("a\0b\r\n", 5), {"ab"}},
      {"ctrl z ends the file", "one\r\ntwo\x1athree\r\n", {"one", "two"}},
      {"ctrl z at a line start", "one\r\n\x1atwo\r\n", {"one"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"a long line", std::string(100000, 'y') + "\r\n", {std::string(100000, 'y')}},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(write("f.txt", c.bytes)), c.lines) << c.name;
}

TEST_F(TextFileTest, Reports) {
  EXPECT_EQ(reportOf([&](Console& con) { con.openForReading((dir / "missing.doc").string()); }),
            "File not found");
  EXPECT_EQ(reportOf([&](Console& con) { con.openForReading((dir / "no/such/x.doc").string()); }),
            "Path not found");
  EXPECT_EQ(reportOf([&](Console& con) { con.openForReading(dir.string()); }),
            "Path/File access error");
  // An empty file opens without a report; the first readLine gives it.
  const std::string empty = write("empty.doc", "");
  EXPECT_EQ(reportOf([&](Console& con) {
              con.openForReading(empty);
              con.readLine();
            }),
            "Input past end of file");
  if (geteuid() != 0) {  // root reads any file
    const std::string locked = write("locked.doc", "x\r\n");
    chmod(locked.c_str(), 0);
    EXPECT_EQ(reportOf([&](Console& con) { con.openForReading(locked); }),
              "Path/File access error");
  }
}

// Reading "last" also consumes its CR LF, so the end shows at once and readAll's loop adds no
// empty line.
TEST_F(TextFileTest, AtEndOfFileAfterTheLastLineAndItsLineEnd) {
  const std::string path = write("f.txt", "last\r\n");
  HeadlessConsole h;
  std::vector<bool> ends;
  h.run([&](Console& con) {
    con.openForReading(path);
    ends.push_back(con.atEndOfFile());
    con.readLine();
    ends.push_back(con.atEndOfFile());
    con.endProgram();
  });
  EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace peldor
