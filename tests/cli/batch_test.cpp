// SPDX-License-Identifier: GPL-3.0-or-later
// analyse --batch and tune --batch: many networks in one run, a CSV row or a JSON line for each, in
// the order of the file's lines, each the same as analyse gives for that network alone; columns the
// file lacks from the command line or the defaults; errors as file:line before any output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Networks at several frequencies, loads and Qs, in an order no sort would give.
std::string networks(int count) {
  std::string text = "z0_ohm,frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm,load_x_ohm,coil_q,cap_q\n";
  for (int i = 0; i < count; ++i) {
    const int k = (i * 37) % count;
    text += "50," + std::to_string(1.8 + 0.01 * k) + "," + std::to_string(20 + k % 400) + "," +
            std::to_string(30 + (k * 7) % 300) + "," + std::to_string(0.5 + 0.01 * (k % 900)) +
            "," + std::to_string(5 + k % 600) + "," + std::to_string(-300 + k % 600) + "," +
            (k % 3 == 0 ? "inf" : "150") + "," + (k % 2 == 0 ? "inf" : "800") + "\n";
  }
  return text;
}

// The command line of one network's line of networks(): its columns in that order.
std::vector<std::string> singleArguments(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return {"analyse",
          "--z0",
          fields[0],
          "--freq",
          fields[1],
          "--c1",
          fields[2],
          "--c2",
          fields[3],
          "--l",
          fields[4],
          "--load",
          fields[5] + (fields[6][0] == '-' ? "" : "+") + fields[6] + "j",
          "--coil-q",
          fields[7],
          "--cap-q",
          fields[8],
          "--csv"};
}

TEST(AnalyseBatch, EachRowIsWhatAnalyseGivesForThatNetworkAloneInTheFilesOrder) {
  const std::string text = networks(700);  // several chunks of rows
  const TemporaryFile file(text, "networks.csv");
  const ProgramRun batch = runPeldor({"analyse", "--batch", file.path()});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = linesOf(batch.out);
  const std::vector<std::string> input = linesOf(text);
  ASSERT_EQ(rows.size(), input.size());
  for (const std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{300}, input.size() - 1}) {
    const ProgramRun alone = runPeldor(singleArguments(input[i]));
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(rows[0] + "\n" + rows[i] + "\n", alone.out) << "line " << i + 1;
  }
}

TEST(AnalyseBatch, JsonLinesFromStandardInputWithTheCommandLineForMissingColumns) {
  const ProgramRun run = runInShell(
      "printf 'c1_pf,c2_pf\\n76,120\\n\\n80,130\\n' | \"$PELDOR\" analyse --batch - --json "
      "--freq 3.573 --l 2.2 --load 25-j30 --power 1000");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  const nlohmann::json second = nlohmann::json::parse(lines[1]);
  const ProgramRun alone = runPeldor(
      words("analyse --freq 3.573 --c1 76 --c2 120 --l 2.2 --load 25-j30 --power 1000 --json"));
  EXPECT_EQ(first, nlohmann::json::parse(alone.out));
  EXPECT_EQ(second["network"]["c1_pf"], 80);
  EXPECT_EQ(second["power_w"], 1000);
  EXPECT_EQ(second["network"]["coil_q"], 100) << "the default";
}

// A row's power as the command line's --power or --tx-power would give it, and the command
// line's for a row that leaves it blank.
TEST(AnalyseBatch, EachRowTakesItsOwnPowerOrTheCommandLines) {
  const TemporaryFile file(
      "c1_pf,power_w,tx_power_w\n"
      "150,,100\n"
      "150,100,\n"
      "76,,\n",
      "networks.csv");
  const std::string network = " --freq 3.6 --c2 200 --l 3 --load 25-j30 --v-max 3000 --json";
  const ProgramRun batch =
      runPeldor(words("analyse --batch " + file.path() + " --tx-power 1000" + network));
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = linesOf(batch.out);
  ASSERT_EQ(rows.size(), 3u);
  const char* const alone[] = {"--c1 150 --tx-power 100", "--c1 150 --power 100",
                               "--c1 76 --tx-power 1000"};
  for (std::size_t i = 0; i < 3; ++i) {
    const ProgramRun run = runPeldor(words(std::string("analyse ") + alone[i] + network));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(rows[i]), nlohmann::json::parse(run.out)) << alone[i];
  }
  EXPECT_EQ(nlohmann::json::parse(rows[0])["power_basis"], "transmitter");
  EXPECT_NE(nlohmann::json::parse(rows[0])["power_w"], 100) << "off a match: less than forward";
}

TEST(AnalyseBatch, ErrorsNameTheLineAndComeBeforeAnyOutput) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm\n3.5,76,120,2.2,50\n3.6,76,x,2.2,50\n",
       "standard input:3: c2_pf `x` is not a number"},
      {"frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm\n3.5,76,120,2.2,-5\n",
       "standard input:2: load_r_ohm `-5` is negative: not a passive load"},
      {"frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm\n3.5,76,120,2.2\n",
       "standard input:2: a line holds 5 fields, as the header, this one 4"},
      {"frequency_mhz,c1_pf,c2_pf,l_uh\n3.5,76,120,2.2\n",
       "standard input:1: no column load_r_ohm, and no --load to stand for it"},
      {"frequency_mhz,c1,c2_pf,l_uh,load_r_ohm\n",
       "standard input:1: unknown column `c1` (the columns: frequency_mhz, load_r_ohm, "
       "load_x_ohm, coil_q, cap_q, power_w, tx_power_w, z0_ohm, c1_pf, c2_pf, l_uh)"},
      {"frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm,power_w,tx_power_w\n3.5,76,120,2.2,50,,\n"
       "3.5,76,120,2.2,50,100,1e3\n",
       "standard input:3: gives both power_w and tx_power_w: the input's power or the "
       "transmitter's"},
      {"frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm,tx_power_w\n3.5,76,120,2.2,50,0\n",
       "standard input:2: tx_power_w `0` must be above zero"},
      {"frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm\n1e31,76,120,2.2,50\n",
       "standard input:2: frequency_mhz `1e31` is outside the range that works, 1e-30 to 1e30"},
      {"", "standard input: holds no header line naming the columns"},
  };
  for (const auto& c : cases) {
    const TemporaryFile file(c.text, "batch.csv");
    const ProgramRun run = runInShell("\"$PELDOR\" analyse --batch - < " + file.path());
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.out, "") << c.text;
    EXPECT_EQ(run.err, std::string("peldor analyse: ") + c.message + "\n");
  }
}

// `arguments` tuned alone as JSON, as a batch row gives it: a row's tuner is the row's own, so
// a row, unlike a tune alone, describes no tuner.
nlohmann::json tunedAloneAsARow(const std::string& arguments) {
  const ProgramRun run = runPeldor(words("tune --json " + arguments));
  EXPECT_NE(run.status, 2) << run.err;
  nlohmann::json result = nlohmann::json::parse(run.out);
  result.erase("tuner");
  result.erase("criteria");
  return result;
}

// tune --batch: each row is the tune of that load in that tuner, as tune gives it alone; the
// rows that do not match say so, and the run's status is 0.
TEST(TuneBatch, EachRowIsWhatTuneGivesForThatLoadAndTunerAlone) {
  const std::string text =
      "frequency_mhz,load_r_ohm,load_x_ohm,c1_max_pf,v_max_v,swr_max\n"
      "3.6,25,-30,400,inf,1\n"
      "3.6,2500,-3000,30,inf,1\n"
      "7.1,12.5,80,250,3000,1\n"
      "3.6,8,-40,400,inf,2.5\n";
  const TemporaryFile file(text, "loads.csv");
  const ProgramRun batch = runPeldor({"tune", "--batch", file.path(), "--coil-q", "150"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = linesOf(batch.out);
  ASSERT_EQ(rows.size(), 5u);
  const char* const alone[] = {
      "tune --freq 3.6 --load 25-j30 --c1-range 20:400 --coil-q 150 --csv",
      "tune --freq 3.6 --load 2500-j3000 --c1-range 20:30 --coil-q 150 --csv",
      "tune --freq 7.1 --load 12.5+j80 --c1-range 20:250 --v-max 3000 --coil-q 150 --csv",
      "tune --freq 3.6 --load 8-j40 --c1-range 20:400 --swr-max 2.5 --coil-q 150 --csv"};
  for (std::size_t i = 0; i < 4; ++i) {
    const ProgramRun run = runPeldor(words(alone[i]));
    EXPECT_EQ(rows[0] + "\n" + rows[i + 1] + "\n", run.out) << alone[i];
  }
  EXPECT_NE(rows[2].find(",false,loss"), std::string::npos) << "not matched, and says so";
  // Within SWR 2.5 a setting loses less than the exact match does.
  const ProgramRun exact =
      runPeldor(words("tune --freq 3.6 --load 8-j40 --c1-range 20:400 --coil-q 150 --csv"));
  EXPECT_NE(rows[0] + "\n" + rows[4] + "\n", exact.out);

  const ProgramRun taps = runInShell(
      "printf 'frequency_mhz,load_r_ohm\\n3.6,25\\n' | \"$PELDOR\" tune --batch - --json "
      "--l-taps 1,2,4");
  ASSERT_EQ(taps.status, 0) << taps.err;
  const nlohmann::json tapped = tunedAloneAsARow("--freq 3.6 --load 25 --l-taps 1,2,4");
  EXPECT_EQ(nlohmann::json::parse(taps.out), tapped);
  EXPECT_EQ(tapped["network"]["l_tap"], 3) << "the tap number, beside the inductance";
}

// A row's power is its power_w (the input's), its tx_power_w (a transmitter's), or with both
// blank the command line's; each row then is the tune alone at that power, the voltage limit and
// the SWR limit kept at the power the input takes.
TEST(TuneBatch, EachRowTakesItsOwnPowerOrTheCommandLinesAsTuneAloneDoes) {
  const TemporaryFile file(
      "frequency_mhz,load_r_ohm,load_x_ohm,power_w,tx_power_w,v_max_v,swr_max\n"
      "3.6,25,-30,,400,700,1.5\n"
      "3.6,25,-30,400,,inf,1\n"
      "7.1,12.5,80,,,inf,1.5\n",
      "loads.csv");
  const ProgramRun batch =
      runPeldor({"tune", "--batch", file.path(), "--tx-power", "200", "--json"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = linesOf(batch.out);
  ASSERT_EQ(rows.size(), 3u);
  const char* const alone[] = {"--freq 3.6 --load 25-j30 --tx-power 400 --v-max 700 --swr-max 1.5",
                               "--freq 3.6 --load 25-j30 --power 400",
                               "--freq 7.1 --load 12.5+j80 --tx-power 200 --swr-max 1.5"};
  const char* const basis[] = {"transmitter", "input", "transmitter"};
  for (std::size_t i = 0; i < 3; ++i) {
    const nlohmann::json expected = tunedAloneAsARow(alone[i]);
    EXPECT_EQ(nlohmann::json::parse(rows[i]), expected) << alone[i];
    EXPECT_EQ(expected["power_basis"], basis[i]) << alone[i];
  }
  // The limit binds: without it the row would be another setting.
  EXPECT_NE(tunedAloneAsARow("--freq 3.6 --load 25-j30 --tx-power 400 --swr-max 1.5")["network"],
            nlohmann::json::parse(rows[0])["network"]);
}

// A profile's dials give their readings in each row that takes the profile's part; a part whose
// range the row gives itself is another part: its reading is null.
TEST(TuneBatch, RowsGiveTheDialReadingsOfTheProfilesParts) {
  const TemporaryFile profile(R"({"c1_pf": {"min": 25, "max": 250}, "c2_pf": {"min": 25,
      "max": 250}, "l_uh": {"min": 0.3, "max": 26}, "c1_dial": {"at_min": 0, "at_max": 100},
      "c2_dial": [[0, 250], [100, 25]], "l_dial": {"at_min": 0, "at_max": 40}})",
                              "t.json");
  const TemporaryFile file(
      "frequency_mhz,load_r_ohm,load_x_ohm,c1_min_pf,c1_max_pf\n"
      "3.6,25,-30,25,250\n"
      "7.1,300,150,10,500\n",
      "loads.csv");
  const ProgramRun batch =
      runPeldor({"tune", "--batch", file.path(), "--tuner", profile.path(), "--json"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = linesOf(batch.out);
  ASSERT_EQ(rows.size(), 2u);
  const auto alone = [&](const std::string& arguments) {
    return tunedAloneAsARow("--tuner " + profile.path() + " " + arguments);
  };
  const nlohmann::json first = alone("--freq 3.6 --load 25-j30");
  ASSERT_TRUE(first["network"]["c1_dial"].is_number());
  EXPECT_EQ(nlohmann::json::parse(rows[0]), first);
  nlohmann::json second = alone("--freq 7.1 --load 300+j150 --c1-range 10:500");
  ASSERT_TRUE(second["network"]["l_dial"].is_number());
  second["network"]["c1_dial"] = nullptr;
  EXPECT_EQ(nlohmann::json::parse(rows[1]), second);
}

// A row's fault names its line, before any output.
TEST(TuneBatch, RefusesARowsFaultNamingItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"frequency_mhz,load_r_ohm,swr_max\n3.6,25,1.5\n3.6,25,0.9\n",
       "standard input:3: swr_max `0.9` is under 1: not an SWR"},
      {"frequency_mhz,load_r_ohm,c2_min_pf,c2_max_pf\n3.6,25,20,30\n3.6,25,30,20\n",
       "standard input:3: c2 min exceeds c2 max"},
      {"frequency_mhz,load_r_ohm,power_w,tx_power_w\n3.6,25,,100\n3.6,25,100,100\n",
       "standard input:3: gives both power_w and tx_power_w: the input's power or the "
       "transmitter's"},
  };
  for (const auto& c : cases) {
    const TemporaryFile file(c.text, "loads.csv");
    const ProgramRun run = runInShell("\"$PELDOR\" tune --batch - --tx-power 50 < " + file.path());
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.out, "") << c.text;
    EXPECT_EQ(run.err, std::string("peldor tune: ") + c.message + "\n");
  }
}

}  // namespace
}  // namespace peldor::cli::testing
