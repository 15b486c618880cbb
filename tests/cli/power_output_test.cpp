// SPDX-License-Identifier: GPL-3.0-or-later
// The power of each command's result: which basis it used, what the input takes of a
// transmitter's forward power off a match, and the most power within the parts' ratings.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "circuit/analysis.h"
#include "circuit/power_limits.h"
#include "circuit/power_source.h"
#include "output/number_text.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

using nlohmann::json;

#define SETTING "--freq 3.6 --c1 150 --c2 200 --l 3 --load 25-j30"

TEST(PowerOutput, ATransmitterOffTheMatchPutsInWhatTheInputTakes) {
  const ProgramRun run = runPeldor(words("analyse " SETTING " --tx-power 100 --json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  const circuit::Complex zin{j["input"]["r_ohm"].get<double>(), j["input"]["x_ohm"].get<double>()};
  const double fraction = circuit::acceptedFraction(zin, 50);
  ASSERT_LT(fraction, 0.1) << "far off the match";
  EXPECT_EQ(j["power_basis"], "transmitter");
  EXPECT_EQ(j["forward_power_w"], 100);
  EXPECT_NEAR(j["power_w"].get<double>(), 100 * fraction, 1e-12);
  EXPECT_NEAR(j["reflected_power_w"].get<double>(), 100 * (1 - fraction), 1e-12);
  // The same figures as --power at the power the input takes.
  std::ostringstream accepted;
  accepted.precision(17);
  accepted << j["power_w"].get<double>();
  const json same =
      json::parse(runPeldor(words("analyse " SETTING " --json --power " + accepted.str())).out);
  EXPECT_NEAR(
      same["parts"]["c1"]["v_peak_v"].get<double>() / j["parts"]["c1"]["v_peak_v"].get<double>(), 1,
      1e-12);
  EXPECT_EQ(same["power_basis"], "input");

  const ProgramRun table = runPeldor(words("analyse " SETTING " --tx-power 100"));
  EXPECT_EQ(
      table.out.rfind("Power: 100 W forward from a transmitter into 50 ohm; the input takes ", 0),
      0u)
      << table.out;
}

// Within an SWR limit a transmitter's setting reflects part of its power, and its capacitors
// carry the voltage of the rest: the voltage limit holds at what the input takes. Here the best
// setting puts 542 V across C1 at the 81.6 W its input takes (at 100 W it would be 600 V).
TEST(PowerOutput, WithinAnSwrLimitTheVoltageLimitHoldsAtThePowerATransmitterPutsIn) {
  const std::string tune =
      "tune --freq 3.6 --load 8-j40 --l-taps 0.5,1,2,4 --swr-max 2.5 --v-max 570 --json ";
  const ProgramRun run = runPeldor(words(tune + "--tx-power 100"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  EXPECT_GT(j["input"]["swr"].get<double>(), 2);
  EXPECT_LT(j["power_w"].get<double>(), 90);
  const double peak = std::max(j["parts"]["c1"]["v_peak_v"].get<double>(),
                               j["parts"]["c2"]["v_peak_v"].get<double>());
  EXPECT_LE(peak, 570);
  EXPECT_GT(peak, 500);
  // The same limit at 100 W into the input leaves no setting under it.
  EXPECT_EQ(runPeldor(words(tune + "--power 100")).status, 3);
}

TEST(PowerOutput, TheMostPowerWithinTheRatingsNamesThePartThatBinds) {
  const circuit::Network network{150, 200, 3};
  circuit::Conditions conditions;
  conditions.frequencyMhz = 3.6;
  conditions.loadOhm = {25, -30};
  const circuit::Analysis a = circuit::analyse(network, conditions);
  struct Case {
    const char* ratings;
    circuit::PartRatings parts;
    const char* part;
    const char* sentence;
  };
  const Case cases[] = {
      {"--v-max 3000", {3000, circuit::kLossless}, "c1_voltage", "3000 V peak across C1"},
      {"--v-max 3000 --i-max 1", {3000, 1}, "coil_current", "1 A RMS in the coil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratings);
    const json j =
        json::parse(runPeldor(words(std::string("analyse " SETTING " --json ") + c.ratings)).out);
    EXPECT_EQ(j["max_power_limited_by"], c.part);
    EXPECT_EQ(j["max_power_w"].get<double>(), circuit::maxPower(a, c.parts).powerW);
    const ProgramRun table = runPeldor(words(std::string("analyse " SETTING " ") + c.ratings));
    EXPECT_NE(table.out.find(std::string(c.sentence) + " is reached at "), std::string::npos)
        << table.out;
  }
  // From a transmitter the figure is its forward power.
  const json fed = json::parse(runPeldor(words("analyse " SETTING " --json --tx-power 100 "
                                               "--v-max 3000"))
                                   .out);
  EXPECT_NEAR(fed["max_power_w"].get<double>() * circuit::acceptedFraction(a.zinOhm, 50) /
                  circuit::maxPower(a, {3000, circuit::kLossless}).powerW,
              1, 1e-12);
}

TEST(PowerOutput, TuneTakesTheCoilRatingFromTheProfileAndSweepAndCoverageSayTheirBasis) {
  const TemporaryFile profile(R"({"name": "T", "v_max_v": 3000, "i_max_a": 2})", "t.json");
  const json tune = json::parse(runPeldor({"tune", "--freq", "3.6", "--load", "25-j30", "--tuner",
                                           profile.path(), "--json", "--tx-power", "400"})
                                    .out);
  EXPECT_EQ(tune["matched"], true);
  EXPECT_EQ(tune["power_basis"], "transmitter");
  EXPECT_NEAR(tune["power_w"].get<double>(), 400, 1e-9) << "a match takes it all";
  EXPECT_EQ(tune["max_power_limited_by"], "coil_current");
  const double coil = tune["parts"]["l"]["i_rms_a"].get<double>();
  EXPECT_NEAR(tune["max_power_w"].get<double>(), 400 * (2 / coil) * (2 / coil), 1e-9);

  const ProgramRun sweep =
      runPeldor(words("sweep --from 3.5 --to 3.7 --points 3 --c1 150 --c2 200 --l 3 --load 25-j30 "
                      "--tx-power 100 --json"));
  const json swept = json::parse(sweep.out);
  ASSERT_EQ(swept["points"].size(), 3u);
  for (const json& point : swept["points"]) {
    const circuit::Complex zin{point["input"]["r_ohm"].get<double>(),
                               point["input"]["x_ohm"].get<double>()};
    EXPECT_EQ(point["power_basis"], "transmitter");
    EXPECT_NEAR(point["power_w"].get<double>(), 100 * circuit::acceptedFraction(zin, 50), 1e-12);
  }
  const ProgramRun coverage =
      runPeldor(words("coverage --freq 3.6 --swr 3 --tx-power 100 --i-max 3 --json"));
  ASSERT_EQ(coverage.status, 0) << coverage.err;
  const json first = json::parse(coverage.out)["points"][0];
  EXPECT_EQ(first["power_basis"], "transmitter");
  EXPECT_FALSE(first["max_power_limited_by"].is_null());
}

// The dials beside the parts' values, and the tuner and criteria that a result describes itself
// with, against the profile that gave them.
TEST(SelfDescribingTune, GivesTheDialsBesideThePartsAndTheTunerAndCriteria) {
  const TemporaryFile profile(R"({"name": "Home T", "c1_pf": {"min": 25, "max": 250},
      "c2_pf": {"min": 25, "max": 250}, "l_uh": {"min": 0.3, "max": 26}, "coil_q": 150,
      "v_max_v": 3000, "i_max_a": 6, "c1_dial": {"at_min": 0, "at_max": 100},
      "c2_dial": [[0, 250], [50, 100], [100, 25]], "l_dial": {"at_min": 0, "at_max": 40}})",
                              "t.json");
  const ProgramRun run =
      runPeldor({"tune", "--tuner", profile.path(), "--freq", "3.6", "--load", "25-j30", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  const json& n = j["network"];
  EXPECT_NEAR(n["c1_dial"].get<double>(), (n["c1_pf"].get<double>() - 25) / 225 * 100, 1e-12);
  EXPECT_NEAR(n["l_dial"].get<double>(), (n["l_uh"].get<double>() - 0.3) / 25.7 * 40, 1e-12);
  const double c2 = n["c2_pf"].get<double>();
  const double c2Dial = c2 >= 100 ? (250 - c2) / 150 * 50 : 50 + (100 - c2) / 75 * 50;
  EXPECT_NEAR(n["c2_dial"].get<double>(), c2Dial, 1e-12);
  EXPECT_EQ(j["tuner"], json::parse(R"({"name": "Home T", "c1_pf": {"min": 25, "max": 250},
      "c2_pf": {"min": 25, "max": 250}, "l_uh": {"min": 0.3, "max": 26}, "coil_q": 150,
      "cap_q": null, "v_max_v": 3000, "i_max_a": 6,
      "c1_dial": {"readings": [0, 100], "pf": [25, 250]},
      "c2_dial": {"readings": [0, 50, 100], "pf": [250, 100, 25]},
      "l_dial": {"readings": [0, 40], "uh": [0.3, 26]}})"));
  EXPECT_EQ(j["criteria"],
            json::parse(R"({"objective": "loss", "match_swr_tolerance": 1e-6, "swr_max": 1})"));

  const ProgramRun table =
      runPeldor({"tune", "--tuner", profile.path(), "--freq", "3.6", "--load", "25-j30"});
  EXPECT_NE(table.out.find("\nDials: C1 "), std::string::npos) << table.out;

  const ProgramRun csv =
      runPeldor({"tune", "--tuner", profile.path(), "--freq", "3.6", "--load", "25-j30", "--csv"});
  EXPECT_NE(csv.out.find("network_cap_q,network_c1_dial,network_c2_dial,network_l_dial,"),
            std::string::npos)
      << csv.out;

  const ProgramRun coverage = runPeldor({"coverage", "--tuner", profile.path(), "--freq", "3.6",
                                         "--swr", "2", "--json", "--objective", "min-l"});
  ASSERT_EQ(coverage.status, 0) << coverage.err;
  const json all = json::parse(coverage.out);
  EXPECT_EQ(all["tuner"], j["tuner"]);
  EXPECT_EQ(all["criteria"]["objective"], "min-l");
  EXPECT_TRUE(all["points"][0]["network"].contains("c2_dial"));
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> all;
  std::istringstream in(line);
  for (std::string word; in >> word;) all.push_back(word);
  return all;
}

// A coverage table shows at a glance what the tuner is set by: each reading, as its JSON gives
// it, in place of the part's value; alone and through a line.
TEST(SelfDescribingTune, ACoverageTableGivesTheDialsReadings) {
  const TemporaryFile profile(R"({"c1_pf": {"min": 25, "max": 250}, "c2_pf": {"min": 25,
      "max": 250}, "l_uh": {"min": 0.3, "max": 26}, "c1_dial": {"at_min": 0, "at_max": 100},
      "c2_dial": [[0, 250], [50, 100], [100, 25]], "l_dial": {"at_min": 0, "at_max": 40}})",
                              "t.json");
  for (const std::string through : {"", " --line RG-213:10"}) {
    SCOPED_TRACE(through);
    const std::string coverage =
        "coverage --tuner " + profile.path() + " --freq 3.6 --swr 3 --phases 6" + through;
    const ProgramRun table = runPeldor(words(coverage));
    ASSERT_EQ(table.status, 0) << table.err;
    const json points = json::parse(runPeldor(words(coverage + " --json")).out)["points"];
    std::istringstream lines(table.out);
    std::string line;
    while (std::getline(lines, line) && line.rfind("#  ", 0) != 0) {
    }
    const std::vector<std::string> heading = wordsOf(line);
    ASSERT_GE(heading.size(), 8u) << table.out;
    EXPECT_EQ(std::vector<std::string>(heading.end() - 8, heading.end() - 2),
              (std::vector<std::string>{"C1", "dial", "L", "dial", "C2", "dial"}))
        << line;
    for (const json& point : points) {
      ASSERT_TRUE(std::getline(lines, line));
      ASSERT_TRUE(point["matched"]) << line;
      const std::vector<std::string> cells = wordsOf(line);
      const json& n = point["network"];
      EXPECT_EQ(std::vector<std::string>(cells.end() - 4, cells.end() - 1),
                (std::vector<std::string>{output::compactText(n["c1_dial"], 4),
                                          output::compactText(n["l_dial"], 4),
                                          output::compactText(n["c2_dial"], 4)}))
          << line;
    }
  }
}

TEST(SelfDescribingTune, ATappedCoilGivesItsTapNumber) {
  const ProgramRun run = runPeldor(words("tune --freq 3.6 --load 25-j30 --l-taps 8,1,2,4"));
  const json j =
      json::parse(runPeldor(words("tune --freq 3.6 --load 25-j30 --l-taps 8,1,2,4 --json")).out);
  ASSERT_EQ(j["network"]["l_uh"], 4);
  EXPECT_EQ(j["network"]["l_tap"], 4) << "in the order the taps are given";
  EXPECT_EQ(j["tuner"]["l_taps_uh"], json::parse("[8, 1, 2, 4]"));
  EXPECT_NE(run.out.find("Coil tap 4 of 4\n"), std::string::npos) << run.out;

  const std::string coverage = "coverage --freq 3.6 --swr 2 --phases 1 --l-taps 8,1,2,4";
  const json point = json::parse(runPeldor(words(coverage + " --json")).out)["points"][0];
  ASSERT_TRUE(point["matched"]);
  const ProgramRun table = runPeldor(words(coverage));
  EXPECT_NE(table.out.find("C1 (pF)  L tap  C2 (pF)"), std::string::npos) << table.out;
  const std::size_t row = table.out.find("\n1  ");  // the row, not the lead line
  ASSERT_NE(row, std::string::npos) << table.out;
  const std::vector<std::string> cells =
      wordsOf(table.out.substr(row + 1, table.out.find('\n', row + 1) - row - 1));
  EXPECT_EQ(cells.end()[-3], std::to_string(point["network"]["l_tap"].get<int>()));
}

}  // namespace
}  // namespace peldor::cli::testing
