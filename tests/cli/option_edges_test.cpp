// SPDX-License-Identifier: GPL-3.0-or-later
// Values on the edge of what an option takes: the least and the most an option allows are
// taken, the value past them refused, and a range of frequencies keeps the points on its ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

#define SWEEP "sweep --c1 100 --c2 100 --l 2 "
#define COVERAGE "coverage --c1-range 5:500 --c2-range 5:500 --l-range 0.1:10 --freq 3.5 "

struct Edge {
  const char* name;
  const char* arguments;
  int status;
  const char* error;  // the whole of standard error when refused
};

void PrintTo(const Edge& edge, std::ostream* out) {
  *out << edge.name;
}

const Edge kEdges[] = {
    {"two_points_taken", SWEEP "--from 3.5 --to 3.8 --load 50 --points 2 --csv", 0, ""},
    {"one_point_refused", SWEEP "--from 3.5 --to 3.8 --load 50 --points 1", 2,
     "peldor sweep: --points '1': must be a whole number from 2 to 10000000\n"},
    {"swr_of_one_taken", COVERAGE "--swr 1 --phases 3 --csv", 0, ""},
    {"swr_under_one_refused", COVERAGE "--swr 0.999 --phases 3", 2,
     "peldor coverage: --swr '0.999': an SWR is 1 or more\n"},
    {"most_threads_taken", COVERAGE "--swr 2 --phases 3 --threads 4096 --csv", 0, ""},
    {"one_thread_more_refused", COVERAGE "--swr 2 --phases 3 --threads 4097", 2,
     "peldor coverage: --threads '4097': must be a whole number from 1 to 4096\n"},
    {"reactances_of_one_value_taken", COVERAGE "--r-range 10:100 --x-range=0:0 --steps 2 --csv", 0,
     ""},
    {"sweep_of_one_frequency_refused", SWEEP "--from 3.5 --to 3.5 --load 50", 2,
     "peldor sweep: --to '3.5': must be above --from\n"},
    {"plus_signs_taken", SWEEP "--from +3.5 --to +3.8 --load +50 --power +100 --csv", 0, ""},
};

class OptionEdges : public ::testing::TestWithParam<Edge> {};

TEST_P(OptionEdges, TakeTheLimitAndRefuseWhatIsPastIt) {
  const Edge& edge = GetParam();
  const ProgramRun run = runPeldor(words(edge.arguments));
  EXPECT_EQ(run.status, edge.status);
  EXPECT_EQ(run.err, edge.error);
  if (edge.status == 0) {
    EXPECT_NE(run.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionEdges, ::testing::ValuesIn(kEdges),
                         [](const auto& param) { return std::string(param.param.name); });

// A swept SWR of 1 is the one load Z0 itself, whatever the number of phases.
TEST(OptionEdges, AnSwrOfOneIsZ0AtEveryPhase) {
  const ProgramRun run = runPeldor(words(COVERAGE "--swr 1 --phases 3 --json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json points = nlohmann::json::parse(run.out)["points"];
  ASSERT_EQ(points.size(), 3u);
  for (const nlohmann::json& point : points)
    EXPECT_EQ(point["load"], nlohmann::json::parse(R"({"r_ohm": 50, "x_ohm": 0})"));
}

// --from and --to pick a file's points with both ends included, given as the file writes the
// frequency or as a whole number of megahertz.
TEST(OptionEdges, ARangeOfAFilesFrequenciesKeepsThePointsOnItsEnds) {
  const TemporaryFile antenna("# MHz Z RI R 50\n3.5 1 0\n3.75 1 0.1\n4.0 1 0.2\n4.25 1 0.3\n",
                              "antenna.s1p");
  const struct {
    const char* range;
    std::vector<double> kept;
  } cases[] = {
      {"--from 3.5", {3.5, 3.75, 4, 4.25}},
      {"--to 4", {3.5, 3.75, 4}},
      {"--from 3.75 --to 4", {3.75, 4}},
      {"--from 4 --to 4", {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    std::vector<std::string> arguments = words(SWEEP "--json --load-file");
    arguments.push_back(antenna.path());
    for (const std::string& word : words(c.range)) arguments.push_back(word);
    const ProgramRun run = runPeldor(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json sweep = nlohmann::json::parse(run.out);
    std::vector<double> kept;
    for (const nlohmann::json& point : sweep["points"])
      kept.push_back(point["frequency_mhz"].get<double>());
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
}  // namespace peldor::cli::testing
