// SPDX-License-Identifier: GPL-3.0-or-later
// Load files by path: the reader chosen by the extension, and the errors of a file that cannot
// be had.
#include "loads/load_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loads/load_file_error.h"

namespace peldor::loads {
namespace {

// Writes small files into a directory of its own and reads them back by path. SetUp makes the
// directory before each test and TearDown removes it with all it holds, so a test starts with an
// empty one.
class LoadFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart; tests within one process
    // share the name and rely on TearDown between them.
    dir_ = std::filesystem::temp_directory_path() / ("peldor-loads-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::string errorOf(const std::string& path) {
    try {
      readLoadFile(path);
    } catch (const LoadFileError& error) {
      return error.what();
    }
    return "no error";
  }

  std::filesystem::path dir_;
};

TEST_F(LoadFile, ChoosesTheReaderByExtension) {
  // With no R on the option line the reference is 50 ohms: 0.5 and -0.6 become 25 and -30, the CSV
  // row's load.
  const LoadList touchstone = readLoadFile(write("ant.S1P", "# MHz Z RI\n3.5 0.5 -0.6\n"));
  const LoadList csv = readLoadFile(write("ant.csv", "3.5,25,-30\n"));
  ASSERT_EQ(touchstone.size(), 1u);
  ASSERT_EQ(csv.size(), 1u);
  EXPECT_EQ(touchstone[0].impedanceOhm, csv[0].impedanceOhm);
}

TEST_F(LoadFile, RefusesWhatIsNotALoadFile) {
  const std::string twoPort = write("amp.s2p", "# MHz S RI\n");
  EXPECT_EQ(errorOf(twoPort), twoPort +
                                  ": a Touchstone file of 2 ports; a load is a one-port "
                                  "file (.s1p)");
  const std::string text = write("ant.txt", "3.5,25,-30\n");
  EXPECT_EQ(errorOf(text), text + ": unknown kind of load file: name it .s1p (Touchstone) or .csv");
  const std::string missing = (dir_ / "none.s1p").string();
  EXPECT_EQ(errorOf(missing), missing + ": cannot open: No such file or directory");
  // The extension is a valid one, so the refusal can only come from its being a directory.
  const std::string folder = (dir_ / "folder.csv").string();
  std::filesystem::create_directory(folder);
  EXPECT_EQ(errorOf(folder), folder + ": is a directory, not a load file");
}

// A file is read a line at a time: a line over the limit is refused as it runs past it, and
// nothing after a bad line is read. A device of endless zeros would otherwise take all memory.
TEST_F(LoadFile, StopsAtTheFirstBadLineWithoutReadingTheRest) {
  const std::string zeros = (dir_ / "zeros.csv").string();
  std::filesystem::create_symlink("/dev/zero", zeros);
  EXPECT_EQ(errorOf(zeros), zeros + ":1: line is longer than 4096 characters");

  const std::string endless = (dir_ / "endless.s1p").string();
  std::filesystem::create_symlink("/dev/urandom", endless);
  EXPECT_NE(errorOf(endless).find(endless + ":"), std::string::npos);

  std::string text = "3.5,25,-30\n3.6,x,-30\n" + std::string(10'000'000, '1') + "\n";
  const std::string bad = write("bad.csv", text);
  EXPECT_EQ(errorOf(bad), bad + ":2: r_ohm `x` is not a number");
}

TEST_F(LoadFile, ReportsAFileThatCannotBeRead) {
  // Reading a process's own memory at its start fails: nothing is mapped there.
  const std::string memory = (dir_ / "memory.csv").string();
  std::filesystem::create_symlink("/proc/self/mem", memory);
  EXPECT_EQ(errorOf(memory), memory + ": cannot be read: Input/output error");
}

TEST_F(LoadFile, TakesLinesOfEveryEndingAndLengthUpToTheLimit) {
  const std::string padded = "3.5,25," + std::string(4096 - 10, ' ') + "-30";
  ASSERT_EQ(padded.size(), 4096u);
  const std::string path =
      write("ends.csv", "\xEF\xBB\xBF" + padded + "\r\n3.6,26,-31\n3.7,27,-32");
  const LoadList loads = readLoadFile(path);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].impedanceOhm, std::complex<double>(25, -30));
  EXPECT_EQ(loads[2].impedanceOhm, std::complex<double>(27, -32));
  EXPECT_EQ(errorOf(write("long.csv", padded + " \n")),
            (dir_ / "long.csv").string() + ":1: line is longer than 4096 characters");
}

// Frequencies are checked once the file's unit is applied: 1e306 GHz is no frequency.
TEST_F(LoadFile, RefusesFiguresOutsideTheWorkingRange) {
  const std::string huge = write("huge.s1p", "# GHz S RI\n1 0.1 0.2\n1e306 0.1 0.2\n");
  EXPECT_EQ(errorOf(huge),
            huge + ":3: frequency `1e306` is outside the range that works, 1e-30 to 1e30 MHz");
  const std::string tiny = write("tiny.s1p", "# Hz Z RI\n1e-300 1 1\n");
  EXPECT_EQ(errorOf(tiny),
            tiny + ":2: frequency `1e-300` is outside the range that works, 1e-30 to 1e30 MHz");
  const std::string vast = write("vast.s1p", "# MHz Z RI R 1e20\n3.5 1e20 1\n");
  EXPECT_EQ(errorOf(vast),
            vast + ":2: the impedance is outside the range that works, 1e-30 to 1e30 ohm");
  const std::string csv = write("vast.csv", "3.5,25,-30\n3.6,25,-1e31\n");
  EXPECT_EQ(errorOf(csv), csv + ":2: x_ohm `-1e31` is outside the range that works, 1e-30 to 1e30");
}

}  // namespace
}  // namespace peldor::loads
