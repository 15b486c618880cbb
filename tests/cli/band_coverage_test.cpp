// SPDX-License-Identifier: GPL-3.0-or-later
// peldor coverage at several frequencies and SWRs: the grid, JSON and CSV of a small run, each
// cell checked against a run of its own frequency and SWR alone; the plot; the band set; the
// usage errors; and a load file of several loads at one frequency.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "output/number_text.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::ProgramRun;
using testing::runPeldor;
using testing::TemporaryFile;

// 25-250 pF and 0.3-26 µH: at 1.85 MHz, three loads of the SWR 5 circle need more than 1 kV.
const std::vector<std::string> kTuner = {"--c1-range", "25:250", "--c2-range", "25:250",
                                         "--l-range",  "0.3:26", "--v-max",    "1000"};

ProgramRun coverage(std::vector<std::string> more) {
  std::vector<std::string> args = {"coverage"};
  args.insert(args.end(), kTuner.begin(), kTuner.end());
  args.insert(args.end(), more.begin(), more.end());
  return runPeldor(args);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

TEST(BandCoverage, TableIsAGridOfFrequencyBySwr) {
  const ProgramRun run = coverage({"--freq", "1.85,7.1", "--swr", "2,5", "--phases", "6"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Tuner: C1 25 to 250 pF, C2 25 to 250 pF, L 0.3 to 26 µH, at most 1000 V peak\n"
            "6 loads on each SWR circle at 2 frequencies; Z0 50 ohm, coil Q 100,\n"
            "  lossless capacitors, 100 W into the input; the least loss\n"
            "Matched of those tried; of those matched, the worst loss (dB) and the highest\n"
            "  capacitor peak voltage (Vpk)\n"
            "\n"
            "f (MHz)   SWR 2     dB     Vpk   SWR 5     dB     Vpk\n"
            "1.85        6/6   0.95   872.0     3/6   0.89   891.6\n"
            "7.1         6/6   0.27   263.2     6/6   0.56   418.8\n"
            "\n"
            "Matched 21 of 24 loads (87.5 %)\n"
            "Not matched: 0 out of range, 3 over the voltage limit, 0 taking no power\n");
}

// Too many SWRs for 80 columns: blocks as even as they can be, each with the frequencies, every
// SWR's columns as wide as the widest's, so that the blocks line up; --wide keeps one grid.
TEST(BandCoverage, ManySwrsFoldIntoBlocksThatLineUp) {
  const std::vector<std::string> run = {"--freq",     "1.85,7.1", "--swr",
                                        "2,3,5,7,10", "--phases", "6"};
  const ProgramRun folded = coverage(run);
  ASSERT_EQ(folded.status, 0) << folded.err;
  EXPECT_EQ(folded.out.substr(folded.out.find("\n\n") + 2),
            "f (MHz)    SWR 2     dB     Vpk    SWR 3     dB     Vpk    SWR 5     dB     Vpk\n"
            "1.85         6/6   0.95   872.0      5/6   1.14   984.9      3/6   0.89   891.6\n"
            "7.1          6/6   0.27   263.2      6/6   0.37   325.8      6/6   0.56   418.8\n"
            "\n"
            "f (MHz)    SWR 7     dB     Vpk   SWR 10     dB     Vpk\n"
            "1.85         2/6   0.73   892.4      2/6   0.89   997.2\n"
            "7.1          6/6   0.73   489.4      6/6   0.97   572.2\n"
            "\n"
            "Matched 48 of 60 loads (80.0 %)\n"
            "Not matched: 0 out of range, 12 over the voltage limit, 0 taking no power\n");
  std::vector<std::string> wide = run;
  wide.push_back("--wide");
  const std::vector<std::string> all = lines(coverage(wide).out);
  const auto heading = std::find_if(all.begin(), all.end(), [](const std::string& line) {
    return line.rfind("f (MHz)", 0) == 0;
  });
  ASSERT_NE(heading, all.end());
  EXPECT_EQ(*heading,
            "f (MHz)   SWR 2     dB     Vpk   SWR 3     dB     Vpk   SWR 5     dB     Vpk   "
            "SWR 7     dB     Vpk   SWR 10     dB     Vpk");
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& line) { return line.rfind("f (MHz)", 0) == 0; }),
            1);
}

// The loss a coverage reports of a point: the tuner's, or through a line the station's.
double reportedLoss(const nlohmann::json& point) {
  return point.contains("station") ? point["station"]["total_loss_db"].get<double>()
                                   : point["loss_db"].get<double>();
}

// Every cell of a JSON run of `more` is what a run of its frequency and SWR alone finds: its
// points, count and the worst of the loads it matches.
void expectEachSetIsItsOwnRun(const nlohmann::json& all, const std::vector<std::string>& more) {
  for (const nlohmann::json& band : all["bands"]) {
    const double f = band["frequency_mhz"];
    SCOPED_TRACE(f);
    ASSERT_EQ(band["load_sets"].size(), 2u);
    int matched = 0;
    for (const nlohmann::json& set : band["load_sets"]) {
      const double swr = set["swr"];
      SCOPED_TRACE(swr);
      std::vector<std::string> args = {"--freq", output::shortestText(f), "--swr",
                                       output::shortestText(swr), "--json"};
      args.insert(args.end(), more.begin(), more.end());
      const nlohmann::json alone = nlohmann::json::parse(coverage(args).out);
      EXPECT_EQ(set["points"], alone["points"]);
      EXPECT_EQ(set["matched_count"], alone["matched_count"]);
      EXPECT_EQ(set["unmatched_count"], alone["unmatched_count"]);
      EXPECT_EQ(set["total"], alone["total"]);
      double worstLoss = 0;
      double highestV = 0;
      for (const nlohmann::json& point : alone["points"]) {
        if (!point["matched"]) continue;
        worstLoss = std::max(worstLoss, reportedLoss(point));
        highestV = std::max({highestV, point["parts"]["c1"]["v_peak_v"].get<double>(),
                             point["parts"]["c2"]["v_peak_v"].get<double>()});
      }
      EXPECT_EQ(set["worst_loss_db"], worstLoss);
      EXPECT_EQ(set["highest_cap_v_peak_v"], highestV);
      matched += set["matched_count"].get<int>();
    }
    EXPECT_EQ(band["matched_count"], matched);
    EXPECT_EQ(band["total"], 12);
  }
}

TEST(BandCoverage, JsonHoldsABlockPerFrequencyAndEachSetAgreesWithItsOwnRun) {
  const ProgramRun run =
      coverage({"--freq", "1.85,7.1", "--swr", "2,5", "--phases", "6", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json all = nlohmann::json::parse(run.out);
  ASSERT_EQ(all["bands"].size(), 2u);
  EXPECT_EQ(all["matched_count"], 21);
  EXPECT_EQ(all["unmatched_count"]["over_voltage"], 3);
  EXPECT_EQ(all["total"], 24);
  expectEachSetIsItsOwnRun(all, {"--phases", "6"});
  const nlohmann::json alone = nlohmann::json::parse(
      coverage({"--freq", "7.1", "--swr", "2", "--phases", "1", "--json"}).out);
  EXPECT_EQ(all["tuner"], alone["tuner"]);
  EXPECT_EQ(all["tuner"]["v_max_v"], 1000);
  EXPECT_EQ(all["criteria"], alone["criteria"]);
}

// Through a line each cell is the coverage of its frequency and SWR alone through the line: the
// antennas on circles around the line's impedance, the line's loss that of its frequency, and
// the worst loss the station's; the table's cells are the JSON's.
TEST(BandCoverage, ThroughALineEachCellIsItsOwnRunThroughTheLine) {
  const std::vector<std::string> run = {"--freq",   "1.85,7.1", "--swr",  "2,5",
                                        "--phases", "6",        "--line", "window-450:20"};
  std::vector<std::string> json = run;
  json.push_back("--json");
  const ProgramRun jsonRun = coverage(json);
  ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
  const nlohmann::json all = nlohmann::json::parse(jsonRun.out);
  ASSERT_EQ(all["bands"].size(), 2u);
  expectEachSetIsItsOwnRun(all, {"--phases", "6", "--line", "window-450:20"});
  const nlohmann::json& first = all["bands"][0]["load_sets"][0]["points"][0];
  EXPECT_EQ(first["load"]["r_ohm"], 900) << "the antenna on the SWR 2 circle around 450 ohm";
  EXPECT_NE(first["line"]["loss_db"],
            all["bands"][1]["load_sets"][0]["points"][0]["line"]["loss_db"])
      << "the line's loss is its frequency's";

  const ProgramRun table = coverage(run);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("the worst station loss (dB)"), std::string::npos) << table.out;
  for (const nlohmann::json& band : all["bands"]) {
    std::vector<std::string> cells = {output::shortestText(band["frequency_mhz"].get<double>())};
    for (const nlohmann::json& set : band["load_sets"]) {
      cells.push_back(std::to_string(set["matched_count"].get<int>()) + "/6");
      cells.push_back(output::fixedFigure(set["worst_loss_db"], 2));
      cells.push_back(output::significantFigure(set["highest_cap_v_peak_v"], 4));
    }
    std::string row = cells[0];
    const std::size_t at = table.out.find("\n" + row + " ");
    ASSERT_NE(at, std::string::npos) << table.out;
    std::istringstream words(table.out.substr(at + 1, table.out.find('\n', at + 1) - at - 1));
    std::vector<std::string> shown;
    for (std::string word; words >> word;) shown.push_back(word);
    EXPECT_EQ(shown, cells);
  }
}

TEST(BandCoverage, NoneMatchedLeavesTheCellsExtremesEmpty) {
  const ProgramRun table = coverage({"--freq", "1.85,7.1", "--swr", "50", "--phases", "1"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\n1.85         0/1\n"), std::string::npos) << table.out;
  const nlohmann::json json = nlohmann::json::parse(
      coverage({"--freq", "1.85,7.1", "--swr", "50", "--phases", "1", "--json"}).out);
  EXPECT_TRUE(json["bands"][0]["load_sets"][0]["worst_loss_db"].is_null());
  EXPECT_TRUE(json["bands"][0]["load_sets"][0]["highest_cap_v_peak_v"].is_null());
}

TEST(BandCoverage, CsvIsOneTableWithTheCirclesSwrFirst) {
  for (const std::string through : {"", "RG-213:30"}) {
    SCOPED_TRACE(through);
    std::vector<std::string> line;
    if (!through.empty()) line = {"--line", through};
    std::vector<std::string> args = {"--freq",   "1.85,7.1", "--swr", "2,5",
                                     "--phases", "3",        "--csv"};
    args.insert(args.end(), line.begin(), line.end());
    const ProgramRun run = coverage(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 13u);  // the header, then 2 frequencies x 2 SWRs x 3 loads
    std::size_t row = 1;
    for (const char* f : {"1.85", "7.1"}) {
      for (const char* swr : {"2", "5"}) {
        std::vector<std::string> one = {"--freq", f, "--swr", swr, "--phases", "3", "--csv"};
        one.insert(one.end(), line.begin(), line.end());
        const std::vector<std::string> alone = lines(coverage(one).out);
        ASSERT_EQ(alone.size(), 4u);
        EXPECT_EQ(rows[0], "circle_swr," + alone[0]);
        for (std::size_t i = 1; i < alone.size(); ++i) {
          EXPECT_EQ(rows[row++], std::string(swr) + "," + alone[i]);
        }
      }
    }
  }
  EXPECT_NE(
      coverage({"--freq", "3.6", "--swr", "2", "--phases", "1", "--csv", "--line", "RG-213:30"})
          .out.find(",station_total_loss_db,"),
      std::string::npos);
}

TEST(BandCoverage, BandsHfIsTheListTheHelpGives) {
  const ProgramRun run = coverage({"--bands", "hf", "--swr", "3", "--phases", "1", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<double> frequencies;
  const nlohmann::json all = nlohmann::json::parse(run.out);
  for (const nlohmann::json& band : all["bands"]) {
    frequencies.push_back(band["frequency_mhz"]);
  }
  EXPECT_EQ(frequencies,
            (std::vector<double>{1.85, 3.6, 5.36, 7.1, 10.12, 14.2, 18.12, 21.2, 24.94, 28.5}));
  std::string help = runPeldor({"coverage", "--help"}).out;
  help.erase(std::remove(help.begin(), help.end(), '\n'), help.end());
  help.erase(
      std::unique(help.begin(), help.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
      help.end());
  EXPECT_NE(help.find("hf: 1.85, 3.6, 5.36, 7.1, 10.12, 14.2, 18.12, 21.2, 24.94, 28.5 MHz"),
            std::string::npos)
      << help;
}

TEST(BandCoverage, SvgHasAChartPerFrequency) {
  const TemporaryFile svgFile("", "bands.svg");
  const ProgramRun run = coverage({"--freq", "1.85,7.1,14.2", "--swr", "2,5", "--phases", "6",
                                   "--svg", svgFile.path(), "--loss-scale", "0:3"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(svgFile.path());
  const std::string document((std::istreambuf_iterator<char>(in)), {});
  const auto count = [&](const std::string& text) { return occurrences(document, text); };
  EXPECT_EQ(count("class=\"smith-grid\""), 3u);
  EXPECT_EQ(count("class=\"swr-circle\""), 6u);
  EXPECT_EQ(count("class=\"matched\""), 33u);
  EXPECT_EQ(count("class=\"over-voltage\""), 3u);
  EXPECT_EQ(count(">1.85 MHz: 9 of 12 matched<"), 1u);
  EXPECT_EQ(count(">3.0<"), 1u);  // the bar's top, as fixed

  // Through a line, the antennas on charts of the line's impedance.
  const ProgramRun line = coverage({"--freq", "1.85,7.1", "--swr", "2", "--phases", "6", "--line",
                                    "window-450:20", "--svg", svgFile.path()});
  ASSERT_EQ(line.status, 0) << line.err;
  std::ifstream again(svgFile.path());
  const std::string throughLine((std::istreambuf_iterator<char>(again)), {});
  EXPECT_EQ(occurrences(throughLine, "class=\"smith-grid\""), 2u);
  EXPECT_NE(throughLine.find("at the antenna, through 20 m of window-450; Smith charts of Z0 450 "
                             "ohm<"),
            std::string::npos);
}

// A measured file may give several loads at one frequency, in any order: coverage keeps it.
TEST(BandCoverage, ALoadFileMayHoldSeveralLoadsAtAFrequency) {
  const TemporaryFile file("frequency_mhz,r_ohm,x_ohm\n7.1,25,-30\n7.1,300,150\n3.6,50,0\n",
                           "positions.csv");
  const ProgramRun run = coverage({"--load-file", file.path(), "--wide"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> all = lines(run.out);
  ASSERT_EQ(all.size(), 9u) << run.out;
  EXPECT_EQ(all[1], "3 loads from " + file.path() +
                        "; Z0 50 ohm, coil Q 100, lossless capacitors, 100 W into the input; the "
                        "least loss");
  const std::vector<std::string> table(all.begin() + 3, all.end());
  EXPECT_EQ(table, (std::vector<std::string>{
                       "#   f (MHz)         Load (ohm)   Matched   C1 (pF)   L (µH)   C2 (pF)   "
                       "Loss (dB)   Cap Vpk (V)   Why not",
                       "1       7.1    25.00 - j30.00        yes     141.4    1.631     250.0    "
                       "    0.34         317.0",
                       "2       7.1   300.00 + j150.00       yes     198.3    3.319     250.0    "
                       "    0.09         226.1",
                       "3       3.6    50.00 + j0.00         yes     250.0    4.291     240.5    "
                       "    0.31         354.7",
                       "", "Matched 3 of 3 loads (100.0 %)"}));
}

TEST(BandCoverage, UsageErrorsNameTheOptionAndWriteNothing) {
  const TemporaryFile oneLoad("3.6,25,-30\n", "one.csv");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bands", "vhf", "--swr", "2"}, "peldor coverage: --bands 'vhf': not a band set (hf)\n"},
      {{"--bands", "hf", "--freq", "3.6", "--swr", "2"},
       "peldor coverage: --bands: give --freq or --bands, not both\n"},
      {{"--bands", "hf", "--load-file", oneLoad.path()},
       "peldor coverage: --bands: with --load-file each load comes with its own frequency\n"},
      {{"--freq", "3.6,7.1", "--load-file", oneLoad.path()},
       "peldor coverage: --freq: with --load-file each load comes with its own frequency\n"},
      {{"--freq", "3.6,x", "--swr", "2"}, "peldor coverage: --freq '3.6,x': not a number\n"},
      {{"--freq", "3.6,7.1", "--swr", "2,0.5"},
       "peldor coverage: --swr '2,0.5': an SWR is 1 or more\n"},
      {{"--freq", "3.6", "--swr", "2,1e7"},
       "peldor coverage: --swr '2,1e7': outside the range that works, 1 to 1e6 (past it the "
       "circle's loads are not finite)\n"},
      {{"--freq", "3.6", "--swr", "2", "--loss-scale", "0:1"},
       "peldor coverage: --loss-scale requires --svg\n"},
      {{"--freq", "3.6", "--swr", "2", "--svg", "/tmp/x.svg", "--loss-scale", "2:1"},
       "peldor coverage: --loss-scale '2:1': MAX must be above MIN\n"},
      {{"--freq", "3.6,7.1", "--swr", "2", "--svg", "/tmp/x.svg", "--loss-scale", "-1:1"},
       "peldor coverage: --loss-scale '-1:1': a loss is 0 dB or more\n"},
      {{"--freq", "3.6", "--swr", "2", "--svg", "/tmp/x.svg", "--loss-scale", "3"},
       "peldor coverage: --loss-scale '3': not a range MIN:MAX in dB\n"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const ProgramRun run = coverage(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message);
  }
}

}  // namespace
}  // namespace peldor::cli
