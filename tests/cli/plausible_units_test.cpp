// SPDX-License-Identifier: GPL-3.0-or-later
// Values that look typed in the wrong unit run as given, with one warning line each on
// standard error; everyday values give none.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

struct WarningCase {
  const char* arguments;
  const char* warnings;
};

const WarningCase kWarningCases[] = {
    {"analyse --freq 3600 --load 50 --c1 76 --c2 120 --l 2.2",
     "peldor: warning: --freq 3600 MHz: kHz typed as MHz?\n"},
    {"analyse --freq 3.6 --load 50 --c1 0.1 --c2 120 --l 7000",
     "peldor: warning: --c1 0.1 pF: nF typed as pF?\n"
     "peldor: warning: --l 7000 µH: nH typed as µH?\n"},
    {"tune --freq 3.6 --load 50 --c1-range 0.02:0.4",
     "peldor: warning: --c1-range 0.02:0.4 pF: nF typed as pF?\n"},
    {"tune --freq 3.6 --load 50 --l-taps 1,2,2200",
     "peldor: warning: --l-taps 2200 µH: nH typed as µH?\n"},
    {"sweep --from 3500 --to 3800 --load 50 --c1 76 --c2 120 --l 2.2 --points 2 --csv",
     "peldor: warning: --from 3500 MHz: kHz typed as MHz?\n"
     "peldor: warning: --to 3800 MHz: kHz typed as MHz?\n"},
    {"coverage --freq 7100 --swr 2 --phases 4 --csv",
     "peldor: warning: --freq 7100 MHz: kHz typed as MHz?\n"},
    // The edges of everyday use: a 1 pF trimmer, 1000 MHz, a 1 mH loading coil.
    {"analyse --freq 1000 --load 50 --c1 1 --c2 120 --l 1000", ""},
    {"tune --freq 1.85 --load 12-j400 --l-range 0.2:1000 --c1-range 1:1000", ""},
};

TEST(PlausibleUnits, WarnOnStandardErrorAndRunAsGiven) {
  for (const WarningCase& c : kWarningCases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = runPeldor(words(c.arguments));
    EXPECT_NE(run.status, 2);
    EXPECT_NE(run.out, "");
    std::string warnings;  // a tune's no-match report may follow them
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);)
      if (line.find("warning") != std::string::npos) warnings += line + "\n";
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(run.err.rfind(c.warnings, 0), 0u) << "warnings come first";
  }
}

// A load file read in a likely wrong unit: one warning naming the file, and the run goes on with
// the file as written.
TEST(PlausibleUnits, LoadFilesInALikelyWrongUnitAreWarnedOf) {
  const TemporaryFile touchstone("3.5 0.5 10\n3.8 0.4 20\n", "antenna.s1p");
  const TemporaryFile csv("frequency_mhz,r_ohm,x_ohm\n7100000,50,10\n", "antenna.csv");
  for (const TemporaryFile* file : {&touchstone, &csv}) {
    for (const char* command : {"sweep --c1 80 --c2 23 --l 6.7", "coverage"}) {
      SCOPED_TRACE(std::string(command) + " " + file->path());
      std::vector<std::string> arguments = words(command);
      arguments.insert(arguments.end(), {"--load-file", file->path(), "--csv"});
      const ProgramRun run = runPeldor(arguments);
      EXPECT_EQ(run.status, 0);
      EXPECT_NE(run.out, "");
      EXPECT_EQ(run.err.rfind("peldor: warning: " + file->path() + ": ", 0), 0u) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
  }
}

}  // namespace
}  // namespace peldor::cli::testing
