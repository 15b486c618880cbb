// SPDX-License-Identifier: GPL-3.0-or-later
// The ends of the range that works (1e-30 and 1e30) carry through every command and format:
// figures, infinities where a figure has none, never a NaN in any output.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

const char* const kExtremeLines[] = {
    "analyse --freq 1e30 --c1 1e-30 --c2 1e30 --l 1e30 --load 1e30+j1e30 --coil-q 1e-30 "
    "--cap-q 1e-30 --power 1e30 --z0 1e-30",
    "analyse --freq 1e-30 --c1 1e-30 --c2 1e-30 --l 1e-30 --load 0+j1e-30 --coil-q 1e30 "
    "--cap-q 1e30 --power 1e-30 --z0 1e30",
    "design --freq 1e30 --load 1e-30-j1e-30 --r0 1e30 --z0 1e-30 --coil-q 1e-30",
    "design --freq 1e-30 --load 1e29 --r0 1e30 --coil-q 1e30 --cap-q 1e-30 --power 1e30",
    "tune --freq 1e-30 --load 1e30-j1e-30 --c1-range 1e-30:1e30 --c2-range 1e-30:1e30 "
    "--l-range 1e-30:1e30 --power 1e30",
    "sweep --from 1e-30 --to 1e30 --points 7 --c1 1e30 --c2 1e-30 --l 1e-30 --load 1e30-j1e30",
    "coverage --freq 1e30 --swr 1e6 --phases 8 --c1-range 1e-30:1e30 --c2-range 1e-30:1e30 "
    "--l-range 1e-30:1e30"};

bool holdsNan(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("nan") != std::string::npos;
}

class WorkingRangeEnds : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkingRangeEnds, GiveNoNanInAnyFormat) {
  for (const char* format : {"", " --json", " --csv"}) {
    const ProgramRun run = runPeldor(words(std::string(GetParam()) + format));
    EXPECT_TRUE(run.status == 0 || run.status == 3) << format << ": " << run.err;
    EXPECT_FALSE(run.out.empty()) << format;
    EXPECT_FALSE(holdsNan(run.out)) << format << ":\n" << run.out;
    EXPECT_FALSE(holdsNan(run.err)) << format << ":\n" << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, WorkingRangeEnds, ::testing::ValuesIn(kExtremeLines));

}  // namespace
}  // namespace peldor::cli::testing
