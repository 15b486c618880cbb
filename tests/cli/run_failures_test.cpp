// SPDX-License-Identifier: GPL-3.0-or-later
// Failures of the run itself, with a command line that is fine: a full disk or a closed standard
// output is one line and status 1; a reader that goes away ends the run quietly with status 0;
// running out of memory is one line and status 1, and so is a temporary file that cannot be
// written. A plot that cannot be finished leaves the file that was there, and a plot is never
// written over a file the run reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cli/run_peldor.h"
#include "tests/support/address_sanitizer.h"

namespace peldor::cli::testing {
namespace {

const std::string kAnalyse =
    "\"$PELDOR\" analyse --freq 3.573 --c1 76 --c2 120 --l 2.2 --load 25-j30 --json";
const std::string kLongSweep =
    "\"$PELDOR\" sweep --from 3 --to 4 --points 200000 --c1 100 --c2 100 --l 1 --load 50 --csv";
const std::string kCoverage =
    "\"$PELDOR\" coverage --freq 3.5 --swr 3 --phases 12 --c1-range 5:500 --c2-range 5:500 "
    "--l-range 0.1:10";

std::string contentsOf(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct FailedWrite {
  std::string script;
  std::string err;
};

class FailedWrites : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(FailedWrites, AreOneLineAndStatusOne) {
  const ProgramRun run = runInShell(GetParam().script);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    StandardOutput, FailedWrites,
    ::testing::Values(
        FailedWrite{kAnalyse + " > /dev/full",
                    "peldor analyse: cannot write standard output: No space left on device\n"},
        FailedWrite{kAnalyse + " >&-",
                    "peldor analyse: cannot write standard output: Bad file descriptor\n"},
        FailedWrite{kLongSweep + " > /dev/full",
                    "peldor sweep: cannot write standard output: No space left on device\n"},
        FailedWrite{kCoverage + " --csv > /dev/full",
                    "peldor coverage: cannot write standard output: No space left on device\n"},
        FailedWrite{kCoverage + " --json >&-",
                    "peldor coverage: cannot write standard output: Bad file descriptor\n"},
        FailedWrite{"\"$PELDOR\" --help > /dev/full",
                    "peldor: cannot write standard output: No space left on device\n"},
        FailedWrite{kCoverage + " --svg /dev/full > /dev/null",
                    "peldor coverage: cannot write /dev/full: No space left on device\n"}));

TEST(BrokenPipe, EndsTheRunQuietlyWithStatusZero) {
  // The status goes to standard error, past the pipe, which keeps only its last command's.
  const ProgramRun run = runInShell("{ " + kLongSweep + "; echo status $? >&2; } | head -c 100");
  EXPECT_EQ(run.err, "status 0\n");
  EXPECT_EQ(run.out.substr(0, 14), "frequency_mhz,");
  EXPECT_EQ(run.out.size(), 100u);
}

TEST(OutOfMemory, IsOneLineAndStatusOne) {
#if defined(PELDOR_ADDRESS_SANITIZED)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  // The plot of ten million points needs far more than a 400 MB address space.
  const ProgramRun run = runInShell(
      "ulimit -v 400000 && \"$PELDOR\" sweep --from 3 --to 4 --points 10000000 --c1 100 "
      "--c2 100 --l 1 --load 50 --csv --svg /dev/null > /dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "peldor sweep: out of memory\n");
#endif
}

// A table too long to hold goes to a temporary file in $TMPDIR until its rows are measured; one
// that cannot be written (past the size limit here) fails the run before any row is out, and
// leaves nothing behind.
TEST(TableSpill, ThatCannotBeWrittenIsOneLineAndStatusOneAndNoTable) {
  const TemporaryFile marker("");
  const std::string folder = std::filesystem::path(marker.path()).parent_path().string();
  const ProgramRun run = runInShell(
      "ulimit -f 2 && TMPDIR=" + folder +
      " PELDOR_TABLE_HELD_BYTES=100 \"$PELDOR\" coverage --freq 3.5 --swr 3 --phases 100 "
      "--c1-range 5:500 --c2-range 5:500 --l-range 0.1:10");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "peldor coverage: cannot write a temporary file in " + folder + ": File too large\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"file"});
}

TEST(SvgFile, ReplacesTheOldPlotWholeAndLeavesNothingElse) {
  const TemporaryFile old("an older plot", "plot.svg");
  const std::string folder = std::filesystem::path(old.path()).parent_path().string();
  const ProgramRun run = runPeldor({"sweep", "--from", "3", "--to", "4", "--c1", "100", "--c2",
                                    "100", "--l", "1", "--load", "50", "--svg", old.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string plot = contentsOf(old.path());
  EXPECT_EQ(plot.substr(0, 5), "<?xml");
  EXPECT_NE(plot.find("</svg>"), std::string::npos);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"plot.svg"});
  struct stat status {};
  ASSERT_EQ(stat(old.path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0004, 0004u) << "readable as a file created in the usual way";
}

// A link is followed: its file gets the plot, the link stays (/dev/stdout to a file is one).
TEST(SvgFile, ThroughALinkReplacesTheFileItNames) {
  const TemporaryFile old("an older plot", "plot.svg");
  const std::string link = old.path() + ".link";
  std::filesystem::create_symlink(old.path(), link);
  const ProgramRun run = runPeldor({"sweep", "--from", "3", "--to", "4", "--c1", "100", "--c2",
                                    "100", "--l", "1", "--load", "50", "--svg", link});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contentsOf(old.path()).substr(0, 5), "<?xml");
}

TEST(SvgFile, IsKeptAsItWasWhenTheRunFails) {
  const TemporaryFile old("an older plot", "plot.svg");
  const std::string folder = std::filesystem::path(old.path()).parent_path().string();
  const ProgramRun run = runInShell(kLongSweep + " --svg " + old.path() + " > /dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(contentsOf(old.path()), "an older plot");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"plot.svg"});
}

TEST(SvgFile, NeverReplacesAFileTheRunReads) {
  const std::string measurement = "frequency_mhz,r_ohm,x_ohm\n3.5,25,-30\n3.6,30,-20\n";
  const TemporaryFile loads(measurement, "loads.csv");
  const ProgramRun sweep = runPeldor({"sweep", "--c1", "100", "--c2", "100", "--l", "1",
                                      "--load-file", loads.path(), "--svg", loads.path()});
  EXPECT_EQ(sweep.status, 2);
  EXPECT_EQ(sweep.out, "");
  EXPECT_EQ(sweep.err, "peldor sweep: --svg '" + loads.path() + "': is " + loads.path() +
                           ", a file this run reads\n");
  EXPECT_EQ(contentsOf(loads.path()), measurement);

  const TemporaryFile profile(R"({"c1_pf": {"min": 5, "max": 500}})", "tuner.json");
  const ProgramRun coverage = runPeldor({"coverage", "--tuner", profile.path(), "--load-file",
                                         loads.path(), "--svg", profile.path()});
  EXPECT_EQ(coverage.status, 2);
  EXPECT_EQ(coverage.out, "");
  EXPECT_EQ(contentsOf(profile.path()), R"({"c1_pf": {"min": 5, "max": 500}})");
}

}  // namespace
}  // namespace peldor::cli::testing
