// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package: `cpack -G DEB` in the build tree makes it, `dpkg-deb -x` unpacks it into a
// directory of the test's own (never into the machine), and the unpacked program runs from there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/shell_command.h"
#include "tests/e2e/tmux_pane.h"

namespace peldor {
namespace {

namespace fs = std::filesystem;
using e2e::runCommand;
using e2e::shellQuote;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The package made and unpacked once, in a directory of its own that goes with the object.
class UnpackedPackage {
 public:
  UnpackedPackage()
      : work_(fs::temp_directory_path() / ("peldor-deb-" + std::to_string(getpid()))) {
    fs::create_directories(work_ / "root");
  }
  ~UnpackedPackage() { fs::remove_all(work_); }
  UnpackedPackage(const UnpackedPackage&) = delete;
  UnpackedPackage& operator=(const UnpackedPackage&) = delete;

  // Runs cpack in the build tree and unpacks the .deb it made; the failure's words when it fails.
  std::string make() {
    const e2e::CommandResult cpack = runCommand("cd " + shellQuote(PELDOR_BUILD_DIR) +
                                                " && cpack -G DEB -B " + shellQuote(work_) + " 2>&1");
    if (cpack.exitStatus != 0) return "cpack failed:\n" + cpack.output;
    for (const auto& entry : fs::directory_iterator(work_))
      if (entry.path().extension() == ".deb") package_ = entry.path();
    if (package_.empty()) return "cpack made no .deb";
    if (runCommand("dpkg-deb -x " + shellQuote(package_) + " " + shellQuote(work_ / "root"))
            .exitStatus != 0)
      return "dpkg-deb -x failed";
    return "";
  }

  std::string field(const std::string& name) const {
    std::string value = runCommand("dpkg-deb -f " + shellQuote(package_) + " " + name).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  fs::path unpacked(const std::string& path) const { return work_ / "root" / path; }
  const fs::path& work() const { return work_; }

 private:
  fs::path work_;
  fs::path package_;
};

// One test, so that one cpack at a time works in the build tree.
TEST(DebianPackage, InstallsAProgramThatRunsFromWhereverItIsUnpacked) {
  UnpackedPackage deb;
  const std::string failure = deb.make();
  ASSERT_EQ(failure, "");

  // The program, its help, its manual and its copyright.
  EXPECT_EQ(fs::status(deb.unpacked("usr/bin/peldor")).permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  EXPECT_EQ(fileBytes(deb.unpacked("usr/share/peldor/peldor.doc")),
            fileBytes(fs::path(PELDOR_SOURCE_DIR) / "data" / "peldor.doc"));
  // Compressed as Debian does it, gzip -9 -n: no name and no time stamp in the header.
  const std::string manual = fileBytes(deb.unpacked("usr/share/man/man1/peldor.1.gz"));
  ASSERT_GE(manual.size(), 10u);
  EXPECT_EQ(manual.substr(0, 4), std::string("\x1f\x8b\x08\x00", 4));  // deflate, no name
  EXPECT_EQ(manual.substr(4, 4), std::string(4, '\0'));              // no time stamp
  EXPECT_EQ(manual[8], '\x02');                                      // the best compression
  EXPECT_EQ(runCommand("gzip -dc " + shellQuote(deb.unpacked("usr/share/man/man1/peldor.1.gz")))
                .output,
            fileBytes(fs::path(PELDOR_BUILD_DIR) / "peldor.1"));
  const std::string copyright = fileBytes(deb.unpacked("usr/share/doc/peldor/copyright"));
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u);
  EXPECT_NE(copyright.find("License: GPL-3+\n"), std::string::npos);

  // Its maintainer, its description and the libraries it needs, as dpkg-shlibdeps found them.
  EXPECT_EQ(deb.field("Package"), "peldor");
  EXPECT_NE(deb.field("Maintainer").find('<'), std::string::npos);
  EXPECT_NE(deb.field("Description").find("\n "), std::string::npos);  // summary and long text
  const std::string depends = deb.field("Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;
  // The sound library exactly when the program was linked with it.
  const bool linksAlsa = runCommand("readelf -d " + shellQuote(deb.unpacked("usr/bin/peldor")))
                             .output.find("libasound.so.2") != std::string::npos;
  EXPECT_EQ(depends.find("libasound2") != std::string::npos, linksAlsa) << depends;

  // The unpacked program tells the package's version, with no terminal.
  const e2e::CommandResult version =
      runCommand(shellQuote(deb.unpacked("usr/bin/peldor")) + " --version </dev/null");
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_NE(version.output.find(deb.field("Version")), std::string::npos) << version.output;

  // Started from elsewhere, F1 finds the help the package put beside it.
  const fs::path elsewhere = deb.work() / "elsewhere";
  fs::create_directories(elsewhere);
  e2e::TmuxPane pane(shellQuote(deb.unpacked("usr/bin/peldor")) + "; sleep 600", elsewhere);
  ASSERT_TRUE(pane.waitFor("Press any key to proceed."));
  pane.keys({"F1"});
  EXPECT_TRUE(pane.waitFor("press any key to continue  or  Q to restart program"));
  EXPECT_TRUE(pane.waitFor("page 1 of"));
}

}  // namespace
}  // namespace peldor
