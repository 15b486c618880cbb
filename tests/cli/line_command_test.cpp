// SPDX-License-Identifier: GPL-3.0-or-later
// The feed line on the command line: bad input refused on one line that names the option; the
// line command's figures and its way back from a measurement; and the station through a line in
// analyse, tune, sweep and coverage, each checked against the tuner run on the line's input and
// the line alone (the two parts are checked against ngspice in the circuit tests).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "circuit/analysis.h"
#include "circuit/station.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

using nlohmann::json;

struct BadLine {
  const char* name;
  const char* arguments;
  const char* message;
};

void PrintTo(const BadLine& c, std::ostream* out) {
  *out << c.name;
}

#define DIPOLE "--freq 7.1 --load 800+j1200"
#define NETWORK " --c1 80 --c2 23 --l 6.7"

const BadLine kBadLines[] = {
    {"UnknownType", "line " DIPOLE " --line coax:20",
     "peldor line: --line 'coax:20': unknown line type 'coax' (known: RG-58, RG-8X, RG-213, "
     "LMR-400, RG-6, twin-lead-300, window-450, open-wire-600, custom)"},
    {"NoLength", "line " DIPOLE " --line RG-213",
     "peldor line: --line 'RG-213': not TYPE:LENGTH, e.g. RG-213:30 or window-450:65ft"},
    {"ZeroLength", "analyse " DIPOLE NETWORK " --line RG-213:0",
     "peldor analyse: --line 'RG-213:0': the length must be above 0 (give no line for none)"},
    {"NegativeLength", "tune " DIPOLE " --line=RG-213:-3ft",
     "peldor tune: --line 'RG-213:-3ft': the length must be above 0 (give no line for none)"},
    {"LengthUnit", "line " DIPOLE " --line RG-213:30yd",
     "peldor line: --line 'RG-213:30yd': the length is not a number of m or ft"},
    {"VelocityFactorAboveOne", "line " DIPOLE " --line RG-213:30 --line-vf 1.2",
     "peldor line: --line-vf '1.2': a velocity factor is above 0 and at most 1"},
    {"VelocityFactorZero",
     "sweep --from 7 --to 7.2 --load 50" NETWORK
     " --line custom:10 --line-z0 50 --line-vf 0 --line-loss 1@10",
     "peldor sweep: --line-vf '0': must be above zero"},
    {"NegativeLoss",
     "coverage --freq 7.1 --swr 3 --line custom:10 --line-z0 50 --line-vf 0.66"
     " --line-loss=-1@10",
     "peldor coverage: --line-loss '-1@10': a loss is not below 0 dB"},
    {"LossWithoutFrequency", "line " DIPOLE " --line RG-213:30 --line-loss 2.5",
     "peldor line: --line-loss '2.5': not a loss DB@MHZ, e.g. 1.9@100 or 0.6/100ft@10"},
    {"LossTwiceAtOneFrequency", "line " DIPOLE " --line RG-213:30 --line-loss 1@10,2@10",
     "peldor line: --line-loss '1@10,2@10': two losses at one frequency"},
    {"CustomWithoutZ0", "line " DIPOLE " --line custom:30 --line-vf 0.9 --line-loss 1@10",
     "peldor line: --line-z0 is required with --line custom:LENGTH"},
    {"FigureWithoutLine", "analyse " DIPOLE NETWORK " --line-vf 0.9",
     "peldor analyse: --line-vf requires --line"},
    {"LoadAndMeasured", "line --freq 7 --line RG-213:30 --load 50 --measured 50",
     "peldor line: give --load (the antenna) or --measured (at the tuner's end)"},
};

class LineUsageErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(LineUsageErrors, OneLineNamingTheOptionAndStatusTwo) {
  const ProgramRun run = runPeldor(words(GetParam().arguments));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string(GetParam().message) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineUsageErrors, ::testing::ValuesIn(kBadLines),
                         [](const auto& param) { return std::string(param.param.name); });

json jsonRun(const std::string& arguments) {
  const ProgramRun run = runPeldor(words(arguments + " --json"));
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

circuit::Complex impedance(const json& z) {
  return {z["r_ohm"].get<double>(), z["x_ohm"].get<double>()};
}

// The catalogue's 450 ohm window line as a custom line, so that the tests hold their figures.
#define WINDOW_LINE " --line custom:20 --line-z0 450 --line-vf 0.91 --line-loss 0.2/100ft@30"
const circuit::FeedLineSpec kWindowLine{{450, 0.91, 0.2 / 0.3048 / std::sqrt(30.0), 0}, 20};

TEST(LineCommand, GivesTheLineFromTheAntennaAndBackFromAMeasurement) {
  const json line = jsonRun("line " DIPOLE " --power 400" WINDOW_LINE);
  const circuit::LineFigures expected =
      circuit::lineFigures(kWindowLine.model, kWindowLine.lengthM, 7.1, {800, 1200}, 400);
  const circuit::Complex atTuner = impedance(line["line"]["z_tuner"]);
  EXPECT_NEAR(std::abs(atTuner - expected.inputOhm), 0, 1e-9 * std::abs(expected.inputOhm));
  EXPECT_NEAR(line["line"]["power_at_antenna_w"].get<double>(), expected.loadW, 1e-9);
  EXPECT_EQ(line["line"]["type"], "custom");
  EXPECT_EQ(line["power_w"], 400);

  // The tuner's end, typed back as a measurement, gives the antenna again.
  char measured[80];
  std::snprintf(measured, sizeof measured, "%.17g%+.17gj", atTuner.real(), atTuner.imag());
  const json back = jsonRun(std::string("line --freq 7.1 --measured ") + measured + WINDOW_LINE);
  EXPECT_NEAR(std::abs(impedance(back["load"]) - circuit::Complex{800, 1200}), 0, 1e-9 * 1442);
}

TEST(LineCommand, FeetAndMetresAreOneLine) {
  const json metres = jsonRun("line " DIPOLE " --line RG-213:30.48");
  const json feet = jsonRun("line " DIPOLE " --line rg-213:100ft");
  EXPECT_NEAR(feet["line"]["length_m"].get<double>(), 30.48, 1e-12);
  EXPECT_NEAR(feet["line"]["loss_db"].get<double>(), metres["line"]["loss_db"].get<double>(),
              1e-12);
}

// The station is the tuner into the line's input, then the line at the power the tuner delivers.
TEST(StationThroughALine, AnalyseIsTheTunerIntoTheLinesInputThenTheLine) {
  const json j = jsonRun("analyse " DIPOLE NETWORK " --power 400" WINDOW_LINE);
  const circuit::Complex atTuner = circuit::loadAtTuner(kWindowLine, 7.1, {800, 1200});
  const circuit::Analysis tuner =
      circuit::analyse({80, 23, 6.7}, {7.1, atTuner, 50, {100, circuit::kLossless}, 400});
  EXPECT_EQ(impedance(j["load"]), (circuit::Complex{800, 1200}));
  EXPECT_NEAR(std::abs(impedance(j["input"]) - tuner.zinOhm), 0, 1e-9);
  EXPECT_NEAR(j["loss_db"].get<double>(), tuner.lossDb, 1e-12);
  const json& s = j["station"];
  EXPECT_EQ(s["power_w"], 400);
  EXPECT_NEAR(s["tuner_loss_db"].get<double>() + s["line_loss_db"].get<double>(),
              s["total_loss_db"].get<double>(), 1e-12);
  EXPECT_NEAR(s["antenna_w"].get<double>(),
              400 * std::pow(10, -s["total_loss_db"].get<double>() / 10), 1e-9);
  EXPECT_NEAR(j["line"]["power_at_antenna_w"].get<double>(),
              tuner.loadW * std::pow(10, -j["line"]["loss_db"].get<double>() / 10), 1e-9);
}

// The least station loss is the least tuner loss into the line's input: the same setting as
// tuning for that load, and the same line loss whatever the setting.
TEST(StationThroughALine, TuneSearchesTheLinesInput) {
  const json through = jsonRun("tune " DIPOLE WINDOW_LINE);
  const circuit::Complex atTuner = impedance(through["line"]["z_tuner"]);
  char load[80];
  std::snprintf(load, sizeof load, "%.17g%+.17gj", atTuner.real(), atTuner.imag());
  const json direct = jsonRun(std::string("tune --freq 7.1 --load ") + load);
  EXPECT_EQ(through["network"], direct["network"]);
  EXPECT_EQ(through["matched"], true);
  const json other = jsonRun("tune " DIPOLE " --objective min-l" WINDOW_LINE);
  EXPECT_NE(other["network"], through["network"]);
  EXPECT_NEAR(other["line"]["loss_db"].get<double>(), through["line"]["loss_db"].get<double>(),
              1e-12);
  EXPECT_GE(other["station"]["total_loss_db"].get<double>(),
            through["station"]["total_loss_db"].get<double>());
}

TEST(StationThroughALine, ATunerProfileNamesTheLine) {
  const TemporaryFile profile(
      R"({"name": "shack", "line": "custom:20", "line_z0_ohm": 450, "line_vf": 0.91,
          "line_loss": "0.2/100ft@30"})",
      "tuner.json");
  const json fromProfile = jsonRun("tune " DIPOLE " --tuner " + profile.path());
  const json fromOptions = jsonRun("tune " DIPOLE WINDOW_LINE);
  EXPECT_EQ(fromProfile["line"], fromOptions["line"]);
  EXPECT_EQ(fromProfile["station"], fromOptions["station"]);
}

// A fixed antenna through a line is a different load at each frequency.
TEST(StationThroughALine, TheLineTurnsWithFrequencyInASweep) {
  const json j =
      jsonRun("sweep --from 6.9 --to 7.3 --points 5 --load 800+j1200" NETWORK WINDOW_LINE);
  ASSERT_EQ(j["points"].size(), 5u);
  for (const json& point : j["points"]) {
    const double f = point["frequency_mhz"].get<double>();
    const circuit::Complex expected = circuit::loadAtTuner(kWindowLine, f, {800, 1200});
    EXPECT_EQ(impedance(point["load"]), (circuit::Complex{800, 1200}));
    EXPECT_NEAR(std::abs(impedance(point["line"]["z_tuner"]) - expected), 0, 1e-9) << f;
  }
  EXPECT_GT(std::abs(impedance(j["points"][0]["line"]["z_tuner"]) -
                     impedance(j["points"][4]["line"]["z_tuner"])),
            100);
  EXPECT_TRUE(j.contains("bandwidth"));
}

// The SWR circle stands at the antenna, around the line's own impedance.
TEST(StationThroughALine, CoveragePutsTheSwrCircleAtTheAntenna) {
  const json j = jsonRun("coverage --freq 3.6 --swr 4 --phases 8" WINDOW_LINE);
  ASSERT_EQ(j["points"].size(), 8u);
  EXPECT_NEAR(j["points"][0]["load"]["r_ohm"].get<double>(), 1800, 1e-9);
  for (const json& point : j["points"])
    EXPECT_NEAR(point["line"]["swr_at_antenna"].get<double>(), 4, 1e-9);
}

}  // namespace
}  // namespace peldor::cli::testing
