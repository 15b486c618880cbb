// SPDX-License-Identifier: GPL-3.0-or-later
// Usage errors, from any standard input: one line on standard error naming the option and the
// value, nothing on standard output, exit status 2. And --help and --version without a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

// Checks what the program prints when it is refused a command line or asked for help, by running
// it through runPeldor and comparing the captured streams. A table of UsageCase rows feeds one
// parameterised test, which splits each row's arguments with words and expects the exact message.
// The tests after it cover --version and --help, where they look for fixed phrases and check the
// layout of the help line by line. Each run is a new process, so no state passes between tests.
struct UsageCase {
  const char* name;
  const char* arguments;
  const char* message;
};

// googletest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* out) {
  *out << c.name;
}

// Macros, so that the compiler can join them to the string literals beside them. The leading space
// keeps the first option apart from whatever stands before it.
#define NETWORK " --c1 76 --c2 120 --l 2.2"
// Complete as it stands, so an option appended to it is the only thing wrong with the line.
#define ANALYSE "analyse --freq 3.6 --load 50" NETWORK

const UsageCase kUsageCases[] = {
    {"UnknownOption", "--bogus", "peldor: --bogus: no such option (run 'peldor --help')"},
    {"OptionBeforeTheCommand", "--freq 3.6 analyse",
     "peldor analyse: --freq: options follow the command (peldor analyse --freq ...)"},
    {"OptionWithNoCommand", "--freq 3.6",
     "peldor: --freq: no such option here: options follow the command (run 'peldor --help')"},
    {"UnknownCommand", "bogus",
     "peldor: 'bogus' is not a command (the commands: analyse, design, tune, sweep, coverage, "
     "line)"},
    {"MisspeltCommand", "covrage",
     "peldor: 'covrage' is not a command: did you mean coverage? (the commands: analyse, design, "
     "tune, sweep, coverage, line)"},
    {"MisspeltOption", ANALYSE " --frq 3",
     "peldor analyse: --frq: no such option; did you mean --freq?"},
    {"OptionWithoutItsHyphen", ANALYSE " --coilq=80",
     "peldor analyse: --coilq: no such option; did you mean --coil-q?"},
    {"SwappedLetters", "tune --freq 3.6 --load 50 --v-mxa 3000",
     "peldor tune: --v-mxa: no such option; did you mean --v-max?"},
    {"UnknownCommandOption", ANALYSE " --bogus 3",
     "peldor analyse: --bogus: no such option (run 'peldor analyse --help')"},
    {"StrayValue", ANALYSE " 3",
     "peldor analyse: '3': a value with no option before it (run "
     "'peldor analyse --help')"},
    {"LongUnknownArgumentQuotedByItsStart",
     "analyse 123456789012345678901234567890123456789012345678901234567890123456789012345678901234",
     "peldor analyse: '"
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890...': a "
     "value with no option before it (run 'peldor analyse --help')"},
    {"MissingValue", "analyse --load 50" NETWORK " --freq",
     "peldor analyse: --freq: its value (MHZ) is missing"},
    {"MissingOption", "analyse --load 50" NETWORK, "peldor analyse: --freq is required"},
    {"TxPowerNotANumber", ANALYSE " --tx-power 1kW",
     "peldor analyse: --tx-power '1kW': not a number"},
    {"TxPowerWithPower", "tune --freq 3.6 --load 50 --power 100 --tx-power 100",
     "peldor tune: --power excludes --tx-power"},
    {"CoilRatingBelowZero", "tune --freq 3.6 --load 50 --i-max -3",
     "peldor tune: --i-max '-3': must be above zero"},
    {"NotANumber", "analyse --freq 3,6 --load 50" NETWORK,
     "peldor analyse: --freq '3,6': not a number"},
    {"NumberWithUnit", "analyse --freq 3.6 --load 50 --c1 76pF --c2 120 --l 2.2",
     "peldor analyse: --c1 '76pF': not a number"},
    {"InfiniteFrequency", "analyse --freq inf --load 50" NETWORK,
     "peldor analyse: --freq 'inf': not a finite number"},
    {"NanPower", ANALYSE " --power nan", "peldor analyse: --power 'nan': not a number"},
    {"ZeroCapacitance", "analyse --freq 3.6 --load 50 --c1 0 --c2 120 --l 2.2",
     "peldor analyse: --c1 '0': must be above zero"},
    {"NegativeInductance", "analyse --freq 3.6 --load 50 --c1 76 --c2 120 --l -2",
     "peldor analyse: --l '-2': must be above zero"},
    {"ZeroQ", ANALYSE " --coil-q 0", "peldor analyse: --coil-q '0': must be above zero"},
    {"BadLoad", "analyse --freq 3.6 --load 25-k30" NETWORK,
     "peldor analyse: --load '25-k30': not a load R+jX (50, 25-j30, 12.5+j80, 25-30j)"},
    {"NegativeLoadResistance", "analyse --freq 3.6 --load -25-j30" NETWORK,
     "peldor analyse: --load '-25-j30': not a load R+jX (50, 25-j30, 12.5+j80, 25-30j)"},
    {"BothFormats", ANALYSE " --json --csv", "peldor analyse: --json excludes --csv"},
    {"BatchThroughALine", "tune --batch rows.csv --line window-450:20",
     "peldor tune: --line excludes --batch"},
    {"BandsThroughANoLengthLine", "coverage --freq 3.6,7.1 --swr 2,3 --line RG-213:0",
     "peldor coverage: --line 'RG-213:0': the length must be above 0 (give no line for none)"},
    {"SwrMaxUnderOne", "tune --freq 3.6 --load 50 --swr-max 0.9",
     "peldor tune: --swr-max '0.9': an SWR is 1 or more"},
    {"SwrMaxNotANumber", "coverage --freq 3.6 --swr 3 --swr-max 1,5",
     "peldor coverage: --swr-max '1,5': not a number"},
    {"SwrMaxInfinite", "tune --freq 3.6 --load 50 --swr-max inf",
     "peldor tune: --swr-max 'inf': not a finite number"},
    {"RangeMinAboveMax", "tune --freq 3.6 --load 50 --c1-range 300:20",
     "peldor tune: --c1-range '300:20': MIN exceeds MAX"},
    {"RangeWithoutColon", "tune --freq 3.6 --load 50 --l-range 5",
     "peldor tune: --l-range '5': not a range MIN:MAX"},
    {"BadTap", "tune --freq 3.6 --load 50 --l-taps 1,x,3",
     "peldor tune: --l-taps '1,x,3': not a number"},
    {"RangeAndTaps", "tune --freq 3.6 --load 50 --l-range 1:2 --l-taps 1,2",
     "peldor tune: --l-range excludes --l-taps"},
    {"FamilyPointsWithoutAll", "tune --freq 3.6 --load 50 --points 20",
     "peldor tune: --points requires --all"},
    {"FamilyPointsNotWhole", "tune --freq 3.6 --load 50 --all --points 2.5",
     "peldor tune: --points '2.5': must be a whole number from 2 to 10000"},
    {"FamilyPointsTooFew", "tune --freq 3.6 --load 50 --all --points 1",
     "peldor tune: --points '1': must be a whole number from 2 to 10000"},
    {"FamilyPointsOnTaps", "tune --freq 3.6 --load 50 --all --points 9 --l-taps 1,2",
     "peldor tune: --points '9': a tapped coil gives each of its taps, not values between"},
    {"FamilyWithSwrMax", "tune --freq 3.6 --load 50 --all --swr-max 1.5",
     "peldor tune: --all: lists the exact matches (SWR 1), whose settings form curves; not with "
     "--swr-max or a profile's swr_max"},
    {"FamilyInABatch", "tune --batch rows.csv --all", "peldor tune: --batch excludes --all"},
    {"FamilySvgWithoutAll", "tune --freq 3.6 --load 50 --svg plot.svg",
     "peldor tune: --svg requires --all"},
    {"BadObjective", "tune --freq 3.6 --load 50 --objective cheap",
     "peldor tune: --objective 'cheap': not one of loss, min-l"},
    {"R0NotAboveZ0", "design --freq 7 --load 25-j30 --r0 50",
     "peldor design: --r0 '50': must be above Z0 (50 ohm)"},
    {"R0NotAboveLoad", "design --freq 7 --load 200 --r0 150",
     "peldor design: --r0 '150': must be above the load resistance (200 ohm)"},
    {"R0AtTheLoad", "design --freq 7 --load 200 --r0 200",
     "peldor design: --r0 '200': must be above the load resistance (200 ohm)"},
    {"R0GivesNoC2", "design --freq 7 --load 25-j30 --r0 60",
     "peldor design: --r0 '60': gives no positive C2 for this load: R0 must be above R + X²/R "
     "(61 ohm)"},
    // Figures far outside any tuner's overflow the arithmetic: refused with the range that works.
    {"R0Overflowing", "design --freq 7 --load 25-j30 --r0 1e308",
     "peldor design: --r0 '1e308': outside the range that works, 1e-30 to 1e30"},
    {"QUnderflowing", ANALYSE " --coil-q 1e-320",
     "peldor analyse: --coil-q '1e-320': outside the range that works, 1e-30 to 1e30"},
    {"LoadOverflowing", "analyse --freq 3.6 --load 1e200-j5" NETWORK,
     "peldor analyse: --load '1e200-j5': outside the range that works, 1e-30 to 1e30 ohm"},
    {"SwrPastTheCircle", "coverage --freq 3.5 --swr 1e7",
     "peldor coverage: --swr '1e7': outside the range that works, 1 to 1e6 (past it the "
     "circle's loads are not finite)"},
    {"ReactanceRangeOverflowing", "coverage --freq 3.5 --r-range 1:10 --x-range=-1e40:5",
     "peldor coverage: --x-range '-1e40:5': outside the range that works, 1e-30 to 1e30 in size"},
    {"LongValueQuotedByItsStart",
     "analyse --freq 3.6 --load 50" NETWORK " --power "
     "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345W",
     "peldor analyse: --power "
     "'12345678901234567890123456789012345678901234567890123456789012345678901234567890...': "
     "not a number"},
    {"DirectoryAsTunerProfile", "tune --tuner / --freq 3.6 --load 50",
     "peldor tune: /: is a directory, not a tuner profile"},
    {"DeviceAsTunerProfile", "tune --tuner /dev/zero --freq 3.6 --load 50",
     "peldor tune: /dev/zero: larger than any tuner profile (over 1 MiB)"},
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, OneLineOnStandardErrorAndStatusTwo) {
  const ProgramRun run = runPeldor(words(GetParam().arguments));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Compared whole, so an extra line such as a usage hint would fail as well.
  EXPECT_EQ(run.err, std::string(GetParam().message) + "\n");
}

// The generator names each test after its case instead of its index; the inner `param` is the
// UsageCase held in googletest's parameter info.
INSTANTIATE_TEST_SUITE_P(Cases, UsageErrors, ::testing::ValuesIn(kUsageCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WithoutATerminal, VersionNamesTheProjectVersion) {
  const ProgramRun run = runPeldor(words("--version"));
  EXPECT_EQ(run.status, 0);
  // PELDOR_VERSION must be a string literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(run.out, "peldor " PELDOR_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST(WithoutATerminal, HelpListsTheCommandsAndConventions) {
  const ProgramRun run = runPeldor(words("--help"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* text : {"analyse", "design", "tune", "X_L/Q_L", "|X_C|/Q_C", "MHz, pF, µH"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

TEST(WithoutATerminal, EachCommandHasHelpWithExamples) {
  // Both spellings, analyse and analyze, must be accepted.
  for (const char* command : {"analyse", "analyze", "design", "tune", "sweep", "coverage"}) {
    const ProgramRun run = runPeldor(words(std::string(command) + " --help"));
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_NE(run.out.find("peldor "), std::string::npos) << command;
    EXPECT_NE(run.out.find("Example"), std::string::npos) << command;
  }
}

// Each option line holds the option, its value and default, then its description beside them;
// what an option excludes or needs is said in the description; nothing runs past the width of
// the help's own paragraphs.
TEST(WithoutATerminal, HelpLinesHoldNameAndDescriptionWithinTheWidth) {
  // The empty name stands for the program's own help: words drops the leading space and leaves
  // --help as the only argument.
  for (const char* command : {"", "analyse", "design", "tune", "sweep", "coverage"}) {
    SCOPED_TRACE(command);
    const ProgramRun run = runPeldor(words(std::string(command) + " --help"));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("Excludes:"), std::string::npos);
    EXPECT_EQ(run.out.find("Needs:"), std::string::npos);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      // Counts characters rather than bytes, as the help holds UTF-8 text. Continuation bytes have
      // 10 as their top two bits and are skipped: µ is the bytes C2 B5 and counts as one.
      const std::size_t columns =
          static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
          }));
      EXPECT_LE(columns, 92u) << line;
      // Searching backwards from position 0 can match only at the start, so this picks the lines
      // that begin an option.
      if (line.rfind("  -", 0) == 0) {
        // The search starts after the indent and the dash, so the three spaces found are the gap
        // between the option and its description on the same line.
        EXPECT_NE(line.find("   ", 3), std::string::npos) << line;
      }
    }
  }
  EXPECT_NE(runPeldor(words("tune --help")).out.find("; not with --l-range"), std::string::npos);
  EXPECT_NE(runPeldor(words("coverage --help")).out.find("circle; needs --swr"), std::string::npos);
}

TEST(WithoutATerminal, CsvHelpSaysWhatRowsFollowTheHeader) {
  // Commands that give one result promise a single row, while sweep and coverage promise one for
  // each frequency or load.
  const std::pair<const char*, const char*> cases[] = {
      {"analyse", "then the row of figures"},
      {"tune", "then the row of figures"},
      {"sweep", "then one row per frequency"},
      {"coverage", "then one row per load"},
  };
  for (const auto& [command, rows] : cases) {
    const ProgramRun run = runPeldor({command, "--help"});
    EXPECT_NE(run.out.find(rows), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace peldor::cli::testing
