// SPDX-License-Identifier: GPL-3.0-or-later
// Output at any size: a sweep or a coverage writes its rows as they are computed (a coverage's
// table holds no more than a few megabytes of them), so the memory it needs does not grow with
// the number of points. Measured as the peak resident memory of runs ten times apart in size,
// the program and what reads its output together (no timing).
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/run_peldor.h"
#include "tests/support/address_sanitizer.h"

namespace peldor::cli::testing {
namespace {

#if defined(PELDOR_ADDRESS_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The peak memory of `arguments` (after the program's name), which write at least `rows` lines.
long peakOf(const std::string& arguments, std::size_t rows) {
  const ProgramRun run = runInShell("\"$PELDOR\" " + arguments + " | wc -l");
  EXPECT_EQ(run.err, "") << arguments;
  EXPECT_GE(std::stoul(run.out), rows) << arguments;
  return run.peakKilobytes;
}

void expectFlat(long smaller, long larger, const std::string& what) {
  EXPECT_LT(larger, smaller + 8 * 1024)
      << what << ": " << smaller << " kB, then " << larger << " kB";
}

void expectSweepFlat(const std::string& sweep) {
  for (const char* format : {" --csv", " --json", ""}) {
    const long smaller = peakOf(sweep + " --points 30000" + format, 30'000);
    const long larger = peakOf(sweep + " --points 300000" + format, 300'000);
    expectFlat(smaller, larger, sweep + format);
    EXPECT_LT(larger, 40 * 1024) << sweep << format;
  }
}

void expectCoverageFlat(const std::string& coverage) {
  for (const char* format : {" --csv", " --json"}) {
    const long smaller = peakOf(coverage + " --phases 2000" + format, 2'000);
    const long larger = peakOf(coverage + " --phases 20000" + format, 20'000);
    expectFlat(smaller, larger, coverage + format);
  }
}

constexpr const char* kSweep =
    "sweep --from 3 --to 4.5 --c1 459.2 --c2 1000 --l 2.13 --load 25-j30";
constexpr const char* kCoverage =
    "coverage --freq 3.5 --swr 3 --c1-range 5:500 --c2-range 5:500 --l-range 0.1:10";
constexpr const char* kLine = " --line RG-213:30";

// Held whole, a point's row and record took kilobytes: 300,000 points would need a gigabyte.
TEST(BoundedMemory, ASweepOfTenTimesThePointsNeedsNoMoreMemory) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer holds freed memory back, more in a longer run";
  expectSweepFlat(kSweep);
}

// Through a line each point also has its line and budget, and its record twice the fields.
TEST(BoundedMemory, ASweepThroughALineOfTenTimesThePointsNeedsNoMoreMemory) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer holds freed memory back, more in a longer run";
  expectSweepFlat(std::string(kSweep) + kLine);
}

TEST(BoundedMemory, ACoverageOfTenTimesTheLoadsNeedsNoMoreMemoryForCsvOrJson) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer holds freed memory back, more in a longer run";
  expectCoverageFlat(kCoverage);
}

TEST(BoundedMemory, ACoverageThroughALineOfTenTimesTheLoadsNeedsNoMoreMemoryForCsvOrJson) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer holds freed memory back, more in a longer run";
  expectCoverageFlat(std::string(kCoverage) + kLine);
}

// The table's column widths hang on every row, so its rows are held until the last is measured:
// held in memory, 200,000 rows took some 17 MB more than 20,000.
TEST(BoundedMemory, ACoverageTableOfTenTimesTheLoadsNeedsNoMoreMemory) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer holds freed memory back, more in a longer run";
  const long smaller = peakOf(std::string(kCoverage) + " --phases 20000", 20'000);
  const long larger = peakOf(std::string(kCoverage) + " --phases 200000", 200'000);
  expectFlat(smaller, larger, "table");
}

// Several frequencies and SWRs are written set by set as they are tuned, as one run is; through
// a line too.
TEST(BoundedMemory, ACoverageOfSeveralBandsNeedsNoMoreMemoryForTenTimesTheLoads) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer holds freed memory back, more in a longer run";
  for (const char* line : {"", kLine}) {
    const std::string coverage =
        std::string(
            "coverage --freq 3.5,7,14 --swr 2,3 --c1-range 5:500 --c2-range 5:500 "
            "--l-range 0.1:10") +
        line;
    for (const char* format : {" --csv", " --json"}) {
      const long smaller = peakOf(coverage + " --phases 400" + format, 2'400);
      const long larger = peakOf(coverage + " --phases 4000" + format, 24'000);
      expectFlat(smaller, larger, coverage + format);
    }
  }
}

}  // namespace
}  // namespace peldor::cli::testing
