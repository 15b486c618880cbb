// SPDX-License-Identifier: GPL-3.0-or-later
// tune --all from the command line: whole transcripts of a table, a CSV and a JSON document;
// the JSON's optimum is tune's own result; a load nothing matches gives the nearest setting
// alone with status 3; and --svg writes the plot.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::ProgramRun;
using testing::runPeldor;
using testing::words;

TEST(TuneFamily, TableOfBothBranches) {
  const ProgramRun run =
      runPeldor(words("tune --freq 3.6 --load 200+j300 --all --points 4 --v-max 1000"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, R"(Matched: the setting with the least loss
1000 V peak across C1 is reached at 2047 W into the input
8 exact matches in the tuner's ranges: L at 4 values along each branch where it
  is in them, and where C1 or C2 reaches an end of its range

  L (µH)  C1 (pF)  C2 (pF)  Loss (dB)  Cap Vpk  Note
Branch 1:
   4.474    400.0    99.66       0.13    437.1  C1 max
   11.60    117.3    40.91       0.51     1019  over V
   18.73    72.45    27.04       0.85     1483  over V
   25.85    52.89    20.00       1.19     1927  over V, C2 min
Branch 2:
   8.570    400.0    277.4       0.07    221.0  optimum, C1 max
   9.128    381.3    310.0       0.07    231.9
   9.687    363.9    349.9       0.07    243.0
   10.25    347.7    400.0       0.07    254.3  C2 max
)");
}

TEST(TuneFamily, CsvOfATappedCoil) {
  const ProgramRun run =
      runPeldor(words("tune --freq 1.85 --load 12.5+j80 --c1-range 25:250 --c2-range 25:250 "
                      "--l-taps 1,2,4,8,16,24 --all --v-max 3000 --power 400 --csv"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"(branch,network_c1_pf,network_c2_pf,network_l_uh,network_l_tap,swr,efficiency_percent,loss_db,parts_c1_v_peak_v,parts_c2_v_peak_v,parts_l_i_rms_a,within_ratings,range_ends,optimum
1,172.11327022987714,230.04142271398234,16,5,1.0000000000000024,72.8664168094499,1.374725862889137,1999.373990249317,2553.853920859001,7.639198246253135,true,,true
1,119.7141510301032,161.00440081044542,24,6,1.000000000000002,62.80137396902165,2.0203085466030424,2874.5039154797705,3387.5461143055923,7.303180356860858,false,,false
)");
}

TEST(TuneFamily, JsonWithTheTunersOwnResult) {
  const ProgramRun run =
      runPeldor(words("tune --freq 1.85 --load 8-j40 --l-taps 2,4,8,16 --all --json"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, R"({
  "points": [
    {
      "branch": 1,
      "network": {
        "c1_pf": 153.4852661886517,
        "c2_pf": 362.9011495264371,
        "l_uh": 16,
        "l_tap": 4
      },
      "swr": 1.0000000000000049,
      "efficiency_percent": 65.94972433858571,
      "loss_db": 1.8078701540922015,
      "parts": {
        "c1": {
          "v_peak_v": 1121.015731410354
        },
        "c2": {
          "v_peak_v": 962.579384081404
        },
        "l": {
          "i_rms_a": 4.278825017563995
        }
      },
      "within_ratings": true,
      "range_ends": null,
      "optimum": true
    }
  ],
  "optimum": {
    "frequency_mhz": 1.85,
    "z0_ohm": 50,
    "load": {
      "r_ohm": 8,
      "x_ohm": -40
    },
    "network": {
      "c1_pf": 153.4852661886517,
      "c2_pf": 362.9011495264371,
      "l_uh": 16,
      "coil_q": 100,
      "cap_q": null,
      "l_tap": 4
    },
    "input": {
      "r_ohm": 49.99999999999993,
      "x_ohm": -2.2737367544323206e-13,
      "swr": 1.0000000000000049,
      "reflection": 2.3821733370596436e-15,
      "return_loss_db": 292.4605328118119
    },
    "power_w": 100,
    "efficiency_percent": 65.94972433858571,
    "loss_db": 1.8078701540922015,
    "load_w": 65.94972433858571,
    "parts": {
      "c1": {
        "i_rms_a": 1.414213562373096,
        "v_rms_v": 792.6778254970586,
        "v_peak_v": 1121.015731410354,
        "loss_w": 0
      },
      "l": {
        "i_rms_a": 4.278825017563995,
        "v_rms_v": 795.8254425656072,
        "v_peak_v": 1125.4671341578523,
        "loss_w": 34.05027566141423
      },
      "c2": {
        "i_rms_a": 2.871187131192116,
        "v_rms_v": 680.646409914331,
        "v_peak_v": 962.579384081404,
        "loss_w": 0
      }
    },
    "matched": true,
    "objective": "loss",
    "reason": null,
    "binding": null,
    "v_needed_peak_v": null,
    "power_basis": "input",
    "forward_power_w": 100,
    "reflected_power_w": 0,
    "max_power_w": null,
    "max_power_limited_by": null
  },
  "tuner": {
    "name": null,
    "c1_pf": {
      "min": 20,
      "max": 400
    },
    "c2_pf": {
      "min": 20,
      "max": 400
    },
    "l_taps_uh": [2, 4, 8, 16],
    "coil_q": 100,
    "cap_q": null,
    "v_max_v": null,
    "i_max_a": null
  },
  "criteria": {
    "objective": "loss",
    "match_swr_tolerance": 1e-06,
    "swr_max": 1
  }
}
)");
}

// The optimum object, tuner and criteria are tune's JSON to the last digit, and the marked point
// is its setting.
TEST(TuneFamily, TheOptimumIsTunesResult) {
  const std::string command =
      "tune --freq 3.6 --load 25-j30 --coil-q 150 --cap-q 1000 --tx-power 400 --v-max 1000";
  const ProgramRun family = runPeldor(words(command + " --all --json"));
  const ProgramRun single = runPeldor(words(command + " --json"));
  ASSERT_EQ(family.status, 0) << family.err;
  ASSERT_EQ(single.status, 0) << single.err;
  const nlohmann::json all = nlohmann::json::parse(family.out);
  nlohmann::json tuned = nlohmann::json::parse(single.out);
  EXPECT_EQ(all["tuner"], tuned["tuner"]);
  EXPECT_EQ(all["criteria"], tuned["criteria"]);
  tuned.erase("tuner");
  tuned.erase("criteria");
  EXPECT_EQ(all["optimum"], tuned);
  int marked = 0;
  for (const nlohmann::json& point : all["points"]) {
    if (!point["optimum"].get<bool>()) continue;
    ++marked;
    for (const char* part : {"c1_pf", "c2_pf", "l_uh"})
      EXPECT_EQ(point["network"][part], tuned["network"][part]) << part;
  }
  EXPECT_EQ(marked, 1);
  EXPECT_GT(all["points"].size(), 40u);
}

TEST(TuneFamily, NothingMatchesTheNearestSettingAlone) {
  const ProgramRun run = runPeldor(words("tune --freq 28.5 --load 2000-j1000 --all --csv"));
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("No setting in the tuner's ranges matches this load"), std::string::npos);
  std::istringstream lines(run.out);
  std::string header, row, more;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_FALSE(std::getline(lines, more));
  EXPECT_EQ(row.rfind(",20,400,", 0), 0u) << row;  // no branch; C1 and C2 at their range ends
  EXPECT_NE(row.find(",\"c1_min,c2_max\",true"), std::string::npos) << row;
}

// Every match over the voltage limit: the family is listed all the same, each over it, the one
// with the least voltage marked, and the status says nothing matched. Through a feed line the
// family is the tuner's at the line's input, and the optimum carries the line and station.
TEST(TuneFamily, OverTheLimitAndThroughALine) {
  const ProgramRun over =
      runPeldor(words("tune --freq 3.6 --load 25-j30 --all --v-max 100 --json"));
  EXPECT_EQ(over.status, 3);
  const nlohmann::json all = nlohmann::json::parse(over.out);
  EXPECT_EQ(all["optimum"]["reason"], "over_voltage");
  ASSERT_GT(all["points"].size(), 40u);
  int marked = 0;
  for (const nlohmann::json& point : all["points"]) {
    EXPECT_FALSE(point["within_ratings"].get<bool>());
    marked += point["optimum"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(marked, 1);

  const ProgramRun line =
      runPeldor(words("tune --freq 7.1 --load 800+j1200 --line window-450:20 --all --json"));
  ASSERT_EQ(line.status, 0) << line.err;
  const nlohmann::json through = nlohmann::json::parse(line.out);
  EXPECT_TRUE(through["optimum"].contains("station"));
  for (const nlohmann::json& point : through["points"])
    EXPECT_LE(point["swr"].get<double>(), 1 + 1e-6);
}

TEST(TuneFamily, SvgBesideTheTable) {
  const testing::TemporaryFile svg("", "family.svg");
  const ProgramRun run =
      runPeldor(words("tune --freq 3.6 --load 200+j300 --all --v-max 1000 --svg " + svg.path()));
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream file(svg.path());
  const std::string document((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(document.rfind("<?xml", 0), 0u);
  EXPECT_NE(document.find("Every match for 200 + j300 ohm at 3.6 MHz"), std::string::npos);
  EXPECT_NE(document.find("class=\"c2-branch-2\""), std::string::npos);
  EXPECT_NE(document.find("class=\"over-rating\""), std::string::npos);
}

}  // namespace
}  // namespace peldor::cli
