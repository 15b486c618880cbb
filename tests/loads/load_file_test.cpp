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

}  // namespace
}  // namespace peldor::loads
