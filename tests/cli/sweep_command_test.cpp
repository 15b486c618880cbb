// SPDX-License-Identifier: GPL-3.0-or-later
// peldor sweep from the command line: the JSON and CSV schemas, band edges at the true SWR
// crossings, load files, the SVG beside unchanged text, and the usage errors.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "circuit/analysis.h"
#include "circuit/tune.h"
#include "output/number_text.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::ProgramRun;
using testing::runPeldor;
using testing::TemporaryFile;

// A network matched to 25-j30 ohm at 3.65 MHz, found by the tuner search.
circuit::Network matchedNetwork() {
  circuit::Conditions conditions;
  conditions.frequencyMhz = 3.65;
  conditions.loadOhm = {25, -30};
  const circuit::Tuner tuner{{5, 1000}, {5, 1000}, {0.1, 30}, {}};
  const circuit::TuneResult result =
      circuit::tune(conditions, tuner, circuit::Objective::LeastLoss);
  // A non-fatal check, because googletest's ASSERT macros return without a value and this function
  // returns a network.
  EXPECT_TRUE(result.matched());
  return result.analysis.network;
}

// Builds the arguments of a sweep: the command, the three network values as text, then the options
// in `more`. The order lets a test add its own range, load and format without repeating the
// network.
std::vector<std::string> sweepArgs(const circuit::Network& n, std::vector<std::string> more) {
  std::vector<std::string> args = {"sweep",
                                   "--c1",
                                   output::shortestText(n.c1Pf),
                                   "--c2",
                                   output::shortestText(n.c2Pf),
                                   "--l",
                                   output::shortestText(n.lUh)};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The load stays at 25-j30 ohm whatever the frequency, as it does in a sweep run with --load
// 25-j30, so the library's figures and the program's can be compared. The other conditions keep
// their defaults.
double swrAt(const circuit::Network& network, double frequencyMhz) {
  circuit::Conditions conditions;
  conditions.frequencyMhz = frequencyMhz;
  conditions.loadOhm = {25, -30};
  return circuit::analyse(network, conditions).swr;
}

// The frequency between `inside` and `outside` where the SWR is `threshold`, by bisection.
double trueCrossing(const circuit::Network& network, double inside, double outside,
                    double threshold) {
  // Needs an SWR below the threshold at `inside` and not below it at `outside`; each pass keeps
  // that true while halving the gap. `inside` may be the higher frequency: from 3.65 and 3.0 the
  // first middle is 3.325, and it replaces whichever end it resembles. A hundred halvings take the
  // gap down to the resolution of a double, so the rounding of the result is negligible beside the
  // tolerance of the tests.
  for (int i = 0; i < 100; ++i) {
    const double middle = (inside + outside) / 2;
    (swrAt(network, middle) < threshold ? inside : outside) = middle;
  }
  return inside;
}

// Checks the program against two references: its own analyse command for the first point, and
// bisection through the library for the band edges. With 151 points there are 150 steps from 3 to
// 4.5 MHz, so index 150 is the upper end.
TEST(SweepCommand, JsonHoldsAnalyseObjectsAndTheBandEdgesWhereTheSwrCrosses) {
  const circuit::Network network = matchedNetwork();
  const ProgramRun run = runPeldor(sweepArgs(
      network, {"--from", "3", "--to", "4.5", "--points", "151", "--load", "25-j30", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json sweep = nlohmann::json::parse(run.out);
  ASSERT_EQ(sweep["points"].size(), 151u);
  EXPECT_EQ(sweep["points"][0]["frequency_mhz"], 3.0);
  EXPECT_EQ(sweep["points"][150]["frequency_mhz"], 4.5);

  const ProgramRun analyse =
      runPeldor({"analyse", "--freq", "3", "--c1", output::shortestText(network.c1Pf), "--c2",
                 output::shortestText(network.c2Pf), "--l", output::shortestText(network.lUh),
                 "--load", "25-j30", "--json"});
  // The whole object is compared, so a field that is added to one command's JSON and not to the
  // other's fails here.
  EXPECT_EQ(sweep["points"][0], nlohmann::json::parse(analyse.out));

  // Points are 10 kHz apart: the nearest point would be up to 5 kHz off; the interpolated edge
  // is within a few hertz of the bisected crossing.
  for (const auto& [name, threshold] : {std::pair{"swr_1_5", 1.5}, std::pair{"swr_2", 2.0}}) {
    SCOPED_TRACE(name);
    const nlohmann::json& band = sweep["bandwidth"][name];
    // A null edge must stop the test here, because get<double> throws on a value that is not a
    // number.
    ASSERT_TRUE(band["low_mhz"].is_number() && band["high_mhz"].is_number()) << band;
    // The search starts at the 3.65 MHz match, where the SWR is lowest, and goes out to the
    // sweep's lower end. The tolerance of 1e-5 MHz is 10 Hz, a thousandth of the step between
    // points.
    EXPECT_NEAR(band["low_mhz"].get<double>(), trueCrossing(network, 3.65, 3.0, threshold), 1e-5);
    EXPECT_NEAR(band["high_mhz"].get<double>(), trueCrossing(network, 3.65, 4.5, threshold), 1e-5);
  }
}

// Two kinds of null are told apart. From 3.64 to 3.66 MHz the SWR stays under both thresholds, so
// each band is an object whose edges are null. From 7 to 7.3 MHz it never gets under them, so the
// band itself is null.
TEST(SweepCommand, EdgesBeyondTheSweepAndNoBandAreNull) {
  const circuit::Network network = matchedNetwork();
  const ProgramRun inside = runPeldor(sweepArgs(
      network, {"--from", "3.64", "--to", "3.66", "--points", "5", "--load", "25-j30", "--json"}));
  const nlohmann::json bands = nlohmann::json::parse(inside.out)["bandwidth"];
  EXPECT_EQ(bands, nlohmann::json::parse(R"({"swr_1_5": {"low_mhz": null, "high_mhz": null},
                                             "swr_2": {"low_mhz": null, "high_mhz": null}})"));
  const ProgramRun away = runPeldor(sweepArgs(
      network, {"--from", "7", "--to", "7.3", "--points", "5", "--load", "25-j30", "--json"}));
  EXPECT_EQ(nlohmann::json::parse(away.out)["bandwidth"],
            nlohmann::json::parse(R"({"swr_1_5": null, "swr_2": null})"));
}

TEST(SweepCommand, CsvIsTheAnalyseColumnsARowPerPoint) {
  const circuit::Network network = matchedNetwork();
  const ProgramRun run = runPeldor(sweepArgs(
      network, {"--from", "3.5", "--to", "3.8", "--points", "4", "--load", "25-j30", "--csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const ProgramRun analyse =
      runPeldor({"analyse", "--freq", "3.5", "--c1", output::shortestText(network.c1Pf), "--c2",
                 output::shortestText(network.c2Pf), "--l", output::shortestText(network.lUh),
                 "--load", "25-j30", "--csv"});
  EXPECT_EQ(run.out.substr(0, analyse.out.size()), analyse.out);  // header and first row
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 8) << "and the bandwidth's 3";
  // A reader that skips comment lines reads the rows alone, each with every column.
  std::istringstream lines(run.out);
  const std::size_t columns = std::count(
      analyse.out.begin(), analyse.out.begin() + static_cast<long>(analyse.out.find('\n')), ',');
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("#", 0) == 0) continue;
    EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')), columns) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 5);
  EXPECT_NE(run.out.find("\n# swr_2,"), std::string::npos) << run.out;
}

TEST(SweepCommand, LoadFileGivesTheFrequenciesAndLoads) {
  const circuit::Network network = matchedNetwork();
  const TemporaryFile antenna(
      "! measured\n# MHz Z RI R 50\n3.5 0.5 -0.6\n3.65 0.5 -0.6\n3.8 0.5 -0.6\n"
      "7.1 1 0\n",
      "antenna.s1p");
  const std::string& file = antenna.path();
  const ProgramRun run =
      runPeldor(sweepArgs(network, {"--load-file", file, "--to", "4", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json points = nlohmann::json::parse(run.out)["points"];
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1]["frequency_mhz"], 3.65);
  EXPECT_EQ(points[1]["load"], nlohmann::json::parse(R"({"r_ohm": 25, "x_ohm": -30})"));
  EXPECT_LT(points[1]["input"]["swr"].get<double>(), 1.000001);

  const TemporaryFile svgFile("", "sweep-file.svg");
  const ProgramRun table =
      runPeldor(sweepArgs(network, {"--load-file", file, "--svg", svgFile.path(), "--wide"}));
  EXPECT_NE(table.out.find("Load (ohm)"), std::string::npos);
  EXPECT_NE(table.out.find("Loads from " + file), std::string::npos);
  EXPECT_NE(table.out.find("; coil Q 100, lossless capacitors\n"), std::string::npos);
  // The plot names the file without the folders it sits in.
  std::ifstream plot(svgFile.path());
  const std::string document((std::istreambuf_iterator<char>(plot)), {});
  EXPECT_NE(document.find(">Loads from antenna.s1p, Z0 50 ohm"), std::string::npos);
}

TEST(SweepCommand, LeadLineAndPlotNameTheLoadAsTyped) {
  const circuit::Network network = matchedNetwork();
  const TemporaryFile svgFile("", "sweep-load.svg");
  for (const auto& [typed, named] :
       {std::pair{"50.1234-j12.5678", "Load 50.1234 - j12.5678 ohm"},
        std::pair{"25-j30", "Load 25 - j30 ohm"}, std::pair{"75", "Load 75 + j0 ohm"}}) {
    const ProgramRun run = runPeldor(sweepArgs(
        network, {"--from", "3.5", "--to", "3.8", "--load", typed, "--svg", svgFile.path()}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The line under the lead line.
    EXPECT_NE(run.out.find("\n" + std::string(named) + ", Z0 50 ohm"), std::string::npos)
        << run.out;
    std::ifstream file(svgFile.path());
    const std::string document((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(document.find(named), std::string::npos) << typed;
  }
}

// The two runs differ only in --svg, so any difference in standard output would come from the
// plot.
TEST(SweepCommand, SvgIsWrittenBesideUnchangedText) {
  const circuit::Network network = matchedNetwork();
  const std::vector<std::string> args = {"--from", "3.5", "--to", "3.8", "--load", "25-j30"};
  const ProgramRun plain = runPeldor(sweepArgs(network, args));
  // TemporaryFile creates this file empty, so the program writes over an existing file, and the
  // drawing found below can only come from the run.
  const TemporaryFile svgFile("", "sweep-cli.svg");
  const std::string& svg = svgFile.path();
  std::vector<std::string> with = args;
  with.insert(with.end(), {"--svg", svg});
  const ProgramRun plotted = runPeldor(sweepArgs(network, with));
  ASSERT_EQ(plotted.status, 0) << plotted.err;
  EXPECT_EQ(plotted.out, plain.out);
  EXPECT_EQ(plain.out.find("\u2524"), std::string::npos);  // no chart in a pipe
  std::ifstream file(svg);
  // The empty braces make a default iterator, which marks the end of the stream, so the whole file
  // is read.
  const std::string document((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(document.find("<svg"), std::string::npos);
  EXPECT_NE(document.find("Sweep 3.5 to 3.8 MHz"), std::string::npos);
  EXPECT_NE(document.find("Zin on the Smith chart, Z0 50 ohm"), std::string::npos);
}

// Points closer than a kilohertz: the frequencies carry the decimals that tell each from the
// next, both in the rows and where the least SWR is named.
TEST(SweepCommand, TableFrequenciesTellPointsUnderAKilohertzApart) {
  const struct {
    const char* to;
    std::vector<std::string> rows;
  } cases[] = {
      {"7.001", {"7.00000", "7.00025", "7.00050", "7.00075", "7.00100"}},
      {"7.0004", {"7.000000", "7.000100", "7.000200", "7.000300", "7.000400"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const ProgramRun run = runPeldor(
        sweepArgs({100, 100, 2}, {"--from", "7", "--to", c.to, "--points", "5", "--load", "50"}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("7.", 0) == 0) rows.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(rows, c.rows);
    // The SWR falls across these few points: the last is the least.
    EXPECT_NE(run.out.find(" at " + c.rows.back() + " MHz\n"), std::string::npos) << run.out;
  }
}

// One refused command line: `args` follow the network's options, and `message` is what standard
// error must end with.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

TEST(SweepCommand, UsageErrorsNameTheOptionAndWriteNothing) {
  const TemporaryFile badFile("# MHz S RI\n3.5 0.1 0.2\n3.4 0.1 0.2\n", "bad.s1p");
  const std::string& bad = badFile.path();
  const std::string unwritable = "/nonexistent-dir/plot.svg";
  const Refused cases[] = {
      {"to_not_above_from",
       {"--from", "3.8", "--to", "3.5", "--load", "50"},
       "peldor sweep: --to '3.5': must be above --from\n"},
      {"points_not_whole",
       {"--from", "3.5", "--to", "3.8", "--points", "10.5", "--load", "50"},
       "peldor sweep: --points '10.5': must be a whole number from 2 to 10000000\n"},
      {"no_load",
       {"--from", "3.5", "--to", "3.8"},
       "peldor sweep: --load or --load-file is required\n"},
      {"points_with_file",
       {"--load-file", bad, "--points", "5"},
       "peldor sweep: --points: with --load-file the sweep takes the file's frequencies\n"},
      {"malformed_file",
       {"--load-file", bad},
       "bad.s1p:3: frequency 3.4 MHz is below the one before it: a sweep takes each frequency "
       "once, rising (several loads at one frequency are for coverage)\n"},
      {"svg_path",
       {"--from", "3.5", "--to", "3.8", "--load", "50", "--svg", unwritable},
       "peldor sweep: --svg '/nonexistent-dir/plot.svg': cannot be created: No such file or "
       "directory\n"},
  };
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.name);
    const ProgramRun run = runPeldor(sweepArgs({100, 100, 2}, refused.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string message = refused.message;
    ASSERT_GE(run.err.size(), message.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - message.size()), message);
  }
}

}  // namespace
}  // namespace peldor::cli
