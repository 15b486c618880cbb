// SPDX-License-Identifier: GPL-3.0-or-later
// --swr-max from the command line: a tapped coil that cannot reach SWR 1 is matched within
// the limit, and coverage counts the loads each tuner matches within it, each load's object
// the one tune gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "output/number_text.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::ProgramRun;
using testing::runPeldor;

const std::vector<std::string> kTappedTune = {"tune",   "--freq",     "7.1",         "--load",
                                              "2000",   "--l-taps",   "0.5,1,2,4,8", "--c1-range",
                                              "25:250", "--c2-range", "25:250",      "--json"};

std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(SwrLimitCommand, ATappedCoilOutOfReachOfOneMatchesWithinTheLimit) {
  const ProgramRun exact = runPeldor(kTappedTune);
  ASSERT_EQ(exact.status, 3) << exact.err;
  const nlohmann::json nearest = nlohmann::json::parse(exact.out);
  EXPECT_FALSE(nearest["matched"]);
  const double nearestSwr = nearest["input"]["swr"].get<double>();
  ASSERT_GT(nearestSwr, 1.2);

  const ProgramRun within = runPeldor(with(kTappedTune, {"--swr-max", "1.5"}));
  ASSERT_EQ(within.status, 0) << within.err;
  EXPECT_EQ(within.err, "");
  const nlohmann::json matched = nlohmann::json::parse(within.out);
  EXPECT_TRUE(matched["matched"]);
  EXPECT_LE(matched["input"]["swr"].get<double>(), 1.5 + 1e-6);
  EXPECT_GE(matched["input"]["swr"].get<double>(), nearestSwr);

  // A limit under the nearest setting's SWR still matches nothing: that nearest setting.
  const ProgramRun under = runPeldor(with(kTappedTune, {"--swr-max", "1.1"}));
  EXPECT_EQ(under.status, 3);
  nlohmann::json underNearest = nlohmann::json::parse(under.out);
  EXPECT_EQ(underNearest["criteria"]["swr_max"], 1.1);
  underNearest["criteria"]["swr_max"] = 1;  // the criteria name the limit asked for
  EXPECT_EQ(underNearest, nearest);

  // The table says which limit it matched within.
  std::vector<std::string> table(kTappedTune.begin(), kTappedTune.end() - 1);
  const ProgramRun text = runPeldor(with(table, {"--swr-max", "1.5"}));
  EXPECT_EQ(text.out.rfind("Matched within SWR 1.5: the setting with the least loss\n", 0), 0u)
      << text.out;
}

TEST(SwrLimitCommand, CoverageCountsTheLoadsMatchedWithinTheLimit) {
  const std::vector<std::string> coverage = {"coverage", "--freq",     "3.5",    "--swr",
                                             "10",       "--c1-range", "5:150",  "--c2-range",
                                             "5:150",    "--l-range",  "0.1:10", "--json"};
  const nlohmann::json exact = nlohmann::json::parse(runPeldor(coverage).out);
  const ProgramRun run = runPeldor(with(coverage, {"--swr-max", "2"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json within = nlohmann::json::parse(run.out);
  EXPECT_EQ(exact["matched_count"], 46);
  EXPECT_EQ(within["matched_count"], 72);
  for (const int i : {0, 50, 71}) {
    SCOPED_TRACE(i);
    const nlohmann::json& point = within["points"][i];
    EXPECT_FALSE(exact["points"][i]["matched"]);
    EXPECT_TRUE(point["matched"]);
    EXPECT_LE(point["input"]["swr"].get<double>(), 2 + 1e-6);
    const double x = point["load"]["x_ohm"].get<double>();
    const std::string load = output::shortestText(point["load"]["r_ohm"].get<double>()) +
                             (x < 0 ? "-j" : "+j") + output::shortestText(std::abs(x));
    nlohmann::json alone = nlohmann::json::parse(
        runPeldor({"tune", "--freq", "3.5", "--load", load, "--c1-range", "5:150", "--c2-range",
                   "5:150", "--l-range", "0.1:10", "--swr-max", "2", "--json"})
            .out);
    // A coverage describes its tuner and criteria once, not in each point.
    alone.erase("tuner");
    alone.erase("criteria");
    EXPECT_EQ(point, alone);
  }
}

}  // namespace
}  // namespace peldor::cli
