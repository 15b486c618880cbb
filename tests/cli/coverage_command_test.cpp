// SPDX-License-Identifier: GPL-3.0-or-later
// peldor coverage from the command line: tune objects in the order of the loads, the count, the
// three ways of giving loads, the same output on one thread as on all, the plot, usage errors.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "output/number_text.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::ProgramRun;
using testing::runPeldor;
using testing::TemporaryFile;

// Given to coverage and to tune alike, so both commands search the same ranges. At 3.5 MHz these
// are wide enough to match all 72 loads at SWR 10.
const std::vector<std::string> kBigTuner = {"--c1-range", "5:500",     "--c2-range",
                                            "5:500",      "--l-range", "0.1:10"};
// The coil range is that of kBigTuner, but the capacitors stop at 150: 26 of the same 72 loads
// then have no match, so one run shows both outcomes.
const std::vector<std::string> kSmallTuner = {"--c1-range", "5:150",     "--c2-range",
                                              "5:150",      "--l-range", "0.1:10"};

// Runs the program with the tuner's ranges ahead of the options under test. A failed run is
// returned like any other, so each caller checks the status itself.
ProgramRun coverage(const std::vector<std::string>& tuner, std::vector<std::string> more) {
  std::vector<std::string> args = {"coverage"};
  args.insert(args.end(), tuner.begin(), tuner.end());
  args.insert(args.end(), more.begin(), more.end());
  return runPeldor(args);
}

// Turns a load from the JSON back into text that --load reads. The sign is written apart from the
// magnitude because it comes before the j: an x_ohm of -30 gives -j30 and 0 gives +j0. The digits
// must read back to the same double, or the comparison with tune's own object would fail.
std::string loadText(const nlohmann::json& load) {
  const double x = load["x_ohm"].get<double>();
  return output::shortestText(load["r_ohm"].get<double>()) + (x < 0 ? "-j" : "+j") +
         output::shortestText(std::abs(x));
}

TEST(CoverageCommand, JsonHoldsTheTuneObjectOfEachLoadAndTheCount) {
  const ProgramRun run = coverage(kBigTuner, {"--freq", "3.5", "--swr", "10", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json result = nlohmann::json::parse(run.out);
  EXPECT_EQ(result["matched_count"], 72);
  EXPECT_EQ(result["total"], 72);
  ASSERT_EQ(result["points"].size(), 72u);
  EXPECT_EQ(result["points"][0]["load"], nlohmann::json::parse(R"({"r_ohm": 500, "x_ohm": 0})"));
  for (const int i : {0, 17, 40}) {
    SCOPED_TRACE(i);
    const nlohmann::json& point = result["points"][i];
    std::vector<std::string> tune = {"tune",  "--freq", "3.5", "--load", loadText(point["load"]),
                                     "--json"};
    tune.insert(tune.end(), kBigTuner.begin(), kBigTuner.end());
    nlohmann::json alone = nlohmann::json::parse(runPeldor(tune).out);
    // A tune describes its tuner and criteria; coverage does so once, after the points.
    EXPECT_EQ(alone["tuner"], result["tuner"]);
    EXPECT_EQ(alone["criteria"], result["criteria"]);
    alone.erase("tuner");
    alone.erase("criteria");
    EXPECT_EQ(point, alone);
  }
}

TEST(CoverageCommand, SmallCapacitorsMatch46Of72AndOneThreadSaysTheSame) {
  const ProgramRun all = coverage(kSmallTuner, {"--freq", "3.5", "--swr", "10", "--wide"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("\nMatched 46 of 72 loads (63.9 %)\n"), std::string::npos);
  EXPECT_NE(all.out.find("Z0 50 ohm, coil Q 100, lossless capacitors, 100 W"), std::string::npos);
  const ProgramRun one =
      coverage(kSmallTuner, {"--freq", "3.5", "--swr", "10", "--wide", "--threads", "1"});
  EXPECT_EQ(one.out, all.out);
  EXPECT_EQ(all.err, "");  // no progress bar in a pipe
}

TEST(CoverageCommand, GridAndFileLoadsInTheirOrder) {
  const ProgramRun grid = coverage(kBigTuner, {"--freq", "7.1", "--r-range", "10:100",
                                               "--x-range=-50:50", "--steps", "3", "--csv"});
  ASSERT_EQ(grid.status, 0) << grid.err;
  EXPECT_EQ(std::count(grid.out.begin(), grid.out.end(), '\n'), 10);  // header and 9 rows
  EXPECT_NE(grid.out.find("\n7.1,50,10,0,"), std::string::npos);      // the second load

  const TemporaryFile antenna("frequency_mhz,r_ohm,x_ohm\n3.6,25,-30\n7.1,300,150\n",
                              "antenna.csv");
  const std::string& file = antenna.path();
  const TemporaryFile svgFile("", "coverage-file.svg");
  const ProgramRun measured =
      coverage(kBigTuner, {"--load-file", file, "--json", "--svg", svgFile.path()});
  ASSERT_EQ(measured.status, 0) << measured.err;
  const nlohmann::json points = nlohmann::json::parse(measured.out)["points"];
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1]["frequency_mhz"], 7.1);
  EXPECT_EQ(points[1]["load"], nlohmann::json::parse(R"({"r_ohm": 300, "x_ohm": 150})"));
  // The plot names the file without the folders it sits in; the table names it as given.
  std::ifstream plot(svgFile.path());
  const std::string document((std::istreambuf_iterator<char>(plot)), {});
  EXPECT_NE(document.find("; 2 loads from antenna.csv<"), std::string::npos);
  EXPECT_NE(coverage(kBigTuner, {"--load-file", file}).out.find("2 loads from " + file + ";"),
            std::string::npos);
}

TEST(CoverageCommand, SvgMarksEveryLoad) {
  // Created empty to have a path; the run then writes the plot there.
  const TemporaryFile svgFile("", "coverage-cli.svg");
  const std::string& svg = svgFile.path();
  const ProgramRun run = coverage(kSmallTuner, {"--freq", "3.5", "--swr", "10", "--svg", svg});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(svg);
  const std::string document((std::istreambuf_iterator<char>(in)), {});
  // Counts occurrences by searching on from one past the last. The opening quote in the text keeps
  // matched from being found inside unmatched.
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = document.find(text); at != std::string::npos;
         at = document.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  // 46 and 26 make up the 72 loads, the same split as the count in the table for this tuner.
  EXPECT_EQ(count("class=\"matched\""), 46u);
  EXPECT_EQ(count("class=\"unmatched\""), 26u);
  EXPECT_EQ(count("class=\"swr-circle\""), 1u);
}

// Each load not matched says why, and the counts of each reason close the output; the plot
// marks the loads over the voltage limit apart from those no setting can match.
TEST(CoverageCommand, CountsEachReasonAndPlotsOverVoltageApart) {
  std::vector<std::string> limited = {"--freq",  "3.5",  "--swr",   "10",
                                      "--v-max", "2500", "--power", "400"};
  limited.push_back("--wide");  // the reason's column
  const ProgramRun table = coverage(kSmallTuner, limited);
  ASSERT_EQ(table.status, 0) << table.err;
  limited.pop_back();
  EXPECT_NE(table.out.find("\nMatched 25 of 72 loads (34.7 %)\n"
                           "Not matched: 26 out of range, 21 over the voltage limit, 0 taking no "
                           "power\n"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("over V max: "), std::string::npos);

  limited.push_back("--json");
  const nlohmann::json result = nlohmann::json::parse(coverage(kSmallTuner, limited).out);
  EXPECT_EQ(result["unmatched_count"], nlohmann::json::parse(
                                           R"({"out_of_range": 26, "over_voltage": 21,
                                               "no_power_to_load": 0})"));
  EXPECT_EQ(result["points"][0]["reason"], "out_of_range");

  const TemporaryFile svgFile("", "coverage-reasons.svg");
  limited.back() = "--svg";
  limited.push_back(svgFile.path());
  ASSERT_EQ(coverage(kSmallTuner, limited).status, 0);
  std::ifstream in(svgFile.path());
  const std::string document((std::istreambuf_iterator<char>(in)), {});
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = document.find(text); at != std::string::npos;
         at = document.find(text, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("class=\"matched\""), 25u);
  EXPECT_EQ(count("class=\"over-voltage\""), 21u);
  EXPECT_EQ(count("class=\"unmatched\""), 26u);
  EXPECT_EQ(count(">over the voltage limit<"), 1u);
}

TEST(CoverageCommand, UsageErrorsNameTheOptionAndWriteNothing) {
  const TemporaryFile oneLoad("3.6,25,-30\n", "one.csv");
  const std::string& file = oneLoad.path();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--freq", "3.5"},
       "peldor coverage: give the loads one way: --swr, --r-range with --x-range, or "
       "--load-file\n"},
      {{"--freq", "3.5", "--swr", "3", "--load-file", file},
       "peldor coverage: give the loads one way: --swr, --r-range with --x-range, or "
       "--load-file\n"},
      {{"--freq", "3.5", "--load-file", file},
       "peldor coverage: --freq: with --load-file each load comes with its own frequency\n"},
      {{"--freq", "3.5", "--swr", "0.5"}, "peldor coverage: --swr '0.5': an SWR is 1 or more\n"},
      {{"--freq", "3.5", "--r-range", "5:50", "--x-range=9:-9"},
       "peldor coverage: --x-range '9:-9': MIN exceeds MAX\n"},
      {{"--freq", "3.5", "--swr", "2", "--phases", "7.5"},
       "peldor coverage: --phases '7.5': must be a whole number from 1 to 1000000\n"},
      // A count for the other kind of loads would be ignored: refused instead.
      {{"--freq", "3.5", "--swr", "2", "--steps", "5"},
       "peldor coverage: --steps requires --r-range\n"},
      {{"--freq", "3.5", "--r-range", "5:50", "--x-range=-9:9", "--phases", "5"},
       "peldor coverage: --phases requires --swr\n"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const ProgramRun run = coverage(kBigTuner, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message);
  }
}

}  // namespace
}  // namespace peldor::cli
