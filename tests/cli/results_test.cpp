// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands write: JSON with every field of the schema, numbers that read back to the
// engine's own doubles; CSV with one header line and one row; tune's plain "no match" and its
// exit status; design --exact; tuner profiles and the options that override them; and what each
// format says where no power can enter the input.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

#include "circuit/analysis.h"
#include "circuit/power_source.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

using nlohmann::json;

// Reads stdout alone, so a run that also writes a message to stderr still parses. Text that is not
// JSON throws and fails the test.
json jsonOf(const ProgramRun& run) {
  return json::parse(run.out);
}

// Whether text holds word standing alone, not inside a longer word ("inf" in "infinite").
bool holdsWord(const std::string& text, const std::string& word) {
  // isalpha is undefined for negative values, and the bytes of a character such as µ can be
  // negative in a plain char, hence the cast.
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // Only letters join a word: inf between two commas stands alone, while the one in infinite does
  // not. After a rejected hit the search goes on, since a later one may still stand alone.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && letter(text[at - 1]);
    const bool after = at + word.size() < text.size() && letter(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

// The value column of the table's row that starts with name.
std::string rowValue(const std::string& table, const std::string& name) {
  // The newline ties the name to the start of a row, so the name must begin a row other than the
  // table's first line. Adding 1 for the newline and the name's length gives the position just
  // past the name.
  const std::size_t row = table.find("\n" + name) + 1 + name.size();
  const std::size_t value = table.find_first_not_of(' ', row);
  // The value runs to the end of the line, because it may hold spaces itself, as in "> 100" or
  // "25.000 - j30.000".
  return table.substr(value, table.find('\n', value) - value);
}

TEST(AnalyseJson, HoldsTheSchemaWithTheEnginesOwnDoubles) {
  const ProgramRun run = runPeldor(
      words("analyse --freq 3.573 --load 25-j30 --c1 76 --c2 120 --l 2.2 --coil-q 150 --power 1000 "
            "--json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = jsonOf(run);
  const circuit::Analysis a =
      circuit::analyse({76, 120, 2.2}, {3.573, {25, -30}, 50, {150, circuit::kLossless}, 1000});

  EXPECT_EQ(j["frequency_mhz"], 3.573);
  EXPECT_EQ(j["z0_ohm"], 50);
  EXPECT_EQ(j["load"], (json{{"r_ohm", 25}, {"x_ohm", -30}}));
  EXPECT_EQ(
      j["network"],
      (json{{"c1_pf", 76}, {"c2_pf", 120}, {"l_uh", 2.2}, {"coil_q", 150}, {"cap_q", nullptr}}));
  EXPECT_EQ(j["input"]["r_ohm"].get<double>(), a.zinOhm.real());
  EXPECT_EQ(j["input"]["x_ohm"].get<double>(), a.zinOhm.imag());
  EXPECT_EQ(j["input"]["swr"].get<double>(), a.swr);
  EXPECT_EQ(j["input"]["reflection"].get<double>(), std::abs(a.reflection));
  EXPECT_EQ(j["input"]["return_loss_db"].get<double>(), a.returnLossDb);
  EXPECT_EQ(j["power_w"], 1000);
  EXPECT_EQ(j["efficiency_percent"].get<double>(), 100 * a.efficiency);
  EXPECT_EQ(j["loss_db"].get<double>(), a.lossDb);
  EXPECT_EQ(j["load_w"].get<double>(), a.loadW);
  const std::pair<const char*, const circuit::PartFigures*> parts[] = {
      {"c1", &a.c1}, {"l", &a.l}, {"c2", &a.c2}};
  for (const auto& [name, figures] : parts) {
    const json& p = j["parts"][name];
    EXPECT_EQ(p.size(), 4u);
    EXPECT_EQ(p["i_rms_a"].get<double>(), figures->iRmsA) << name;
    EXPECT_EQ(p["v_rms_v"].get<double>(), figures->vRmsV) << name;
    EXPECT_EQ(p["v_peak_v"].get<double>(), figures->vPeakV) << name;
    EXPECT_EQ(p["loss_w"].get<double>(), figures->lossW) << name;
  }
  // Where the power came from: --power is what the input accepts.
  EXPECT_EQ(j["power_basis"], "input");
  EXPECT_EQ(j["forward_power_w"].get<double>(), 1000 / circuit::acceptedFraction(a.zinOhm, 50));
  EXPECT_TRUE(j["max_power_w"].is_null()) << "no rating given";
  EXPECT_EQ(j.size(), 15u);
}

TEST(AnalyseCsv, IsOneHeaderLineAndOneRow) {
  // The command is spelt analyze here and analyse elsewhere; both are accepted.
  const ProgramRun run =
      runPeldor(words("analyze --freq 7 --load 12.5+j80 --c1 100 --c2 50 --l 3 --cap-q 500 --csv"));
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string header, row, extra;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(header.rfind("frequency_mhz,z0_ohm,load_r_ohm,load_x_ohm,network_c1_pf,", 0), 0u);
  EXPECT_NE(header.find(",parts_c2_loss_w"), std::string::npos);
  // Equal numbers of commas mean that each cell has its column name, as long as no cell holds a
  // comma.
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
  // The coil Q of 100 before the 500 is the default, as only --cap-q is given.
  EXPECT_EQ(row.rfind("7,50,12.5,80,100,50,3,100,500,", 0), 0u);
}

// A lossless network into a pure reactance: the figures at the power have no value. The table
// says undefined, JSON null (valid JSON still) and CSV an empty cell; none writes nan or inf.
TEST(NoPowerEnters, EveryFormatSaysTheFiguresAreUndefined) {
  const std::string analyse =
      "analyse --freq 7.1 --c1 100 --c2 100 --l 2 --load 0+j50 --coil-q inf --cap-q inf";
  // The capacitor Q is left out here because capacitors are lossless by default; with the coil's Q
  // infinite too, nothing in the network can take power.
  const std::string sweep =
      "sweep --from 7 --to 7.2 --points 3 --c1 100 --c2 100 --l 2 --load 0+j50 --coil-q inf";
  for (const std::string& command : {analyse, sweep}) {
    SCOPED_TRACE(command);
    const ProgramRun table = runPeldor(words(command));
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("undefined"), std::string::npos) << table.out;
    // The first letter is left off so that the sentence is found with either a capital or a small
    // n.
    EXPECT_NE(table.out.find("o power can enter the input"), std::string::npos) << table.out;
    std::string figures;  // the table without its Q rows, whose inf is the Q's own spelling
    std::istringstream lines(table.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Coil Q", 0) != 0 && line.rfind("Capacitor Q", 0) != 0) figures += line + "\n";
    const ProgramRun csv = runPeldor(words(command + " --csv"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The CSV is searched whole, Q columns included, so an infinite Q must not be spelt inf there
    // either.
    for (const char* word : {"nan", "inf"}) {
      EXPECT_FALSE(holdsWord(figures, word)) << figures;
      EXPECT_FALSE(holdsWord(csv.out, word)) << csv.out;
    }

    const ProgramRun run = runPeldor(words(command + " --json"));
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = jsonOf(run);
    // A sweep wraps its results in points, and the middle one of the three is taken; analyse
    // writes the object itself.
    const json point = j.contains("points") ? j["points"][1] : j;
    // On a json that can be changed, looking up a missing key would add it as null and pass this
    // check. The constant point rules that out.
    for (const char* field : {"efficiency_percent", "loss_db", "load_w"})
      EXPECT_EQ(point[field], nullptr) << field;
    EXPECT_EQ(point["parts"]["c1"]["i_rms_a"], nullptr);
    // The SWR is infinite rather than undefined, but JSON has no number for that either. The
    // reflection is a plain 1 and is written as such.
    EXPECT_EQ(point["input"]["swr"], nullptr);
    EXPECT_EQ(point["input"]["reflection"], 1);
    // This searches the whole output, so a figure such as -0.5 or 1e-05 would fail it too. Keep
    // that in mind when changing the network or the load.
    EXPECT_EQ(run.out.find("-0"), std::string::npos);  // the return loss of |Γ| = 1 is 0 dB
  }
}

// The table shows an exact match's return loss, rounding noise of 300 dB, as the bound; JSON
// keeps the figure the engine computed.
TEST(Tune, AnExactMatchsReturnLossReadsAsTheBound) {
  const std::string command = "tune --freq 3.6 --load 25-j30 --coil-q 150 --cap-q 1000 --power 400";
  const ProgramRun table = runPeldor(words(command));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(rowValue(table.out, "Return loss (dB)"), "> 100");
  EXPECT_EQ(rowValue(table.out, "Load (ohm)"), "25.000 - j30.000");
  const ProgramRun run = runPeldor(words(command + " --json"));
  ASSERT_EQ(run.status, 0) << run.err;
  // Return loss is -20 log10 of the reflection's magnitude, so 250 dB is about 3e-13, far beyond
  // the table's bound of 100 dB, which is 1e-5.
  EXPECT_GT(jsonOf(run)["input"]["return_loss_db"].get<double>(), 250);
}

TEST(Tune, NoMatchSaysSoAndExitsThree) {
  // No match is possible because 0.5 µH is only 11.3 ohm at 3.6 MHz, while C1 at its largest, 30
  // pF, is 1474 ohm. The coil's branch cannot cancel that.
  const ProgramRun run = runPeldor(words(
      "tune --freq 3.6 --load 25-j30 --c1-range 20:30 --c2-range 20:60 --l-range 0.1:0.5 --json"));
  EXPECT_EQ(run.status, 3);
  // Only the start of the message is compared, which leaves the SWR figure free to change in its
  // digits.
  EXPECT_EQ(run.err.rfind("peldor tune: No setting in the tuner's ranges matches this load: the "
                          "nearest has SWR ",
                          0),
            0u)
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  // The nearest setting is still written in full to stdout, with matched set to false, although
  // the status is not 0.
  const json j = jsonOf(run);
  EXPECT_EQ(j["matched"], false);
  EXPECT_EQ(j["objective"], "loss");
  EXPECT_GT(j["input"]["swr"].get<double>(), 1.5);
  EXPECT_LE(j["network"]["c1_pf"].get<double>(), 30);
}

// Why nothing matches, in each output: the range ends that bind, the voltage a match needs, a
// load that takes no power; a match has no reason at all.
TEST(Tune, SaysWhyNothingMatches) {
  const ProgramRun outOfRange = runPeldor(words(
      "tune --freq 3.6 --load 25-j30 --c1-range 20:30 --c2-range 20:60 --l-range 0.1:0.5 --json"));
  EXPECT_EQ(outOfRange.status, 3);
  const json range = jsonOf(outOfRange);
  EXPECT_EQ(range["reason"], "out_of_range");
  EXPECT_EQ(range["binding"], "c1_max,c2_max,l_max");
  EXPECT_EQ(range["v_needed_peak_v"], nullptr);
  EXPECT_NE(outOfRange.err.find("C1 at its maximum (30 pF) and C2 at its maximum (60 pF) and L at "
                                "its maximum (0.5 µH) hold the nearest setting back"),
            std::string::npos)
      << outOfRange.err;

  const std::string overVoltage = "tune --freq 1.85 --load 12.5+j80 --power 1500 --v-max 50";
  const ProgramRun over = runPeldor(words(overVoltage + " --json"));
  EXPECT_EQ(over.status, 3);
  const json v = jsonOf(over);
  EXPECT_EQ(v["matched"], false);
  EXPECT_EQ(v["reason"], "over_voltage");
  EXPECT_EQ(v["binding"], nullptr);
  EXPECT_EQ(v["v_needed_peak_v"].get<double>(),
            std::max(v["parts"]["c1"]["v_peak_v"].get<double>(),
                     v["parts"]["c2"]["v_peak_v"].get<double>()));
  EXPECT_GT(v["v_needed_peak_v"].get<double>(), 50);
  const ProgramRun overTable = runPeldor(words(overVoltage));
  EXPECT_NE(overTable.out.find("\nWhy: every match puts at least "), std::string::npos)
      << overTable.out;

  const ProgramRun noPower = runPeldor(words("tune --freq 7 --load 0+j50 --csv"));
  EXPECT_EQ(noPower.status, 3);
  EXPECT_NE(noPower.err.find("the load takes no power"), std::string::npos) << noPower.err;
  const std::string header = noPower.out.substr(0, noPower.out.find('\n'));
  EXPECT_NE(header.find(",matched,objective,reason,binding,v_needed_peak_v"), std::string::npos)
      << header;
  EXPECT_NE(noPower.out.find(",false,loss,no_power_to_load,,,input,"), std::string::npos)
      << noPower.out;

  const ProgramRun matched = runPeldor(words("tune --freq 3.6 --load 25-j30 --json"));
  ASSERT_EQ(matched.status, 0) << matched.err;
  EXPECT_EQ(jsonOf(matched)["reason"], nullptr);
}

// A part at the end of its range is the end itself, a one-value range that value.
TEST(Tune, RangeEndsComeOutBitForBit) {
  const ProgramRun atEnd = runPeldor(
      words("tune --freq 3.6 --load 25-j30 --coil-q 150 --cap-q 1000 --power 400 --json"));
  ASSERT_EQ(atEnd.status, 0) << atEnd.err;
  EXPECT_EQ(jsonOf(atEnd)["network"]["c2_pf"].get<double>(), 400.0);
  const ProgramRun oneValue = runPeldor(words("tune --freq 7 --load 50 --c1-range 100:100 --csv"));
  ASSERT_EQ(oneValue.status, 0) << oneValue.err;
  EXPECT_NE(oneValue.out.find("\n7,50,50,0,100,"), std::string::npos) << oneValue.out;
}

TEST(Tune, AMatchIsExactAndInsideTheRanges) {
  const ProgramRun run = runPeldor(
      words("tune --freq 3.6 --load 25-j30 --c1-range 20:300 --c2-range 20:300 --l-range 0.5:20 "
            "--objective min-l --json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = jsonOf(run);
  EXPECT_EQ(j["matched"], true);
  EXPECT_EQ(j["objective"], "min-l");
  EXPECT_LT(j["input"]["swr"].get<double>() - 1, 1e-6);
  // The slack of 1e-9 allows for rounding when the setting lies at the end of the range.
  EXPECT_LE(j["network"]["c2_pf"].get<double>(), 300 * (1 + 1e-9));
}

TEST(Design, ExactPresentsZ0WithTheDesignedCoil) {
  const ProgramRun plain =
      runPeldor(words("design --freq 7 --load 25-j30 --r0 100 --cap-q 800 --json"));
  const ProgramRun exact =
      runPeldor(words("design --freq 7 --load 25-j30 --r0 100 --cap-q 800 --exact --json"));
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(exact.status, 0) << exact.err;
  const json p = jsonOf(plain);
  const json e = jsonOf(exact);
  EXPECT_EQ(p["r0_ohm"], 100);
  EXPECT_EQ(p["exact"], false);
  EXPECT_EQ(e["exact"], true);
  // The plain design must miss by a visible amount, or the exact one reaching SWR 1 would prove
  // nothing about the losses being taken into account.
  EXPECT_GT(p["input"]["swr"].get<double>(), 1.01);
  EXPECT_LT(e["input"]["swr"].get<double>() - 1, 1e-9);
  // Only C1 and C2 are solved again for the losses; the coil must stay the very same double.
  EXPECT_EQ(e["network"]["l_uh"], p["network"]["l_uh"]);
}

// With a coil Q of 3 no C1 and C2 present Z0 with the designed coil (a brute-force scan of C2
// finds no sign change of Re(Zin) - Z0): the lossless design is written, with status 3.
TEST(Design, ExactWithoutAMatchSaysSoAndExitsThree) {
  const ProgramRun run =
      runPeldor(words("design --freq 7 --load 25-j30 --r0 100 --coil-q 3 --exact --json"));
  EXPECT_EQ(run.status, 3);
  // The coil in the message is 36.6 ohm at 7 MHz, so a Q of 3 gives it a loss resistance of 12.2
  // ohm. The text is compared whole, so a change in the last digit of the designed L fails here.
  EXPECT_EQ(run.err,
            "peldor design: no C1, C2 match exactly with L = 0.8322107472785765 µH at these "
            "losses\n");
  const json j = jsonOf(run);
  // The flag tells what was achieved, not what was asked for: --exact was given and it is still
  // false. The coil Q stays the one given, although the design ignores losses.
  EXPECT_EQ(j["exact"], false);
  EXPECT_EQ(j["network"]["coil_q"], 3);
}

// An infinite Q has to be a string, since JSON has no such number. The coil is given by its taps
// alone, as a profile may not hold l_uh as well.
const char* const kProfile = R"({
  "name": "Shack T",
  "c1_pf": {"min": 25, "max": 200},
  "c2_pf": {"min": 25, "max": 200},
  "l_taps_uh": [1, 2, 4, 8, 16],
  "coil_q": 250,
  "cap_q": "inf",
  "v_max_v": 4000
})";

TEST(TunerProfile, GivesRangesTapsAndQsThatOptionsOverride) {
  const TemporaryFile profile(kProfile);
  const ProgramRun run =
      runPeldor(words("tune --tuner " + profile.path() + " --freq 7.1 --load 50-j20 --json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = jsonOf(run);
  EXPECT_EQ(j["network"]["coil_q"], 250);
  EXPECT_EQ(j["network"]["cap_q"], nullptr);
  const double l = j["network"]["l_uh"].get<double>();
  // Equality is meant: a tapped coil must sit exactly on a tap, not merely near one.
  EXPECT_TRUE(l == 1 || l == 2 || l == 4 || l == 8 || l == 16) << l;
  EXPECT_LE(j["network"]["c1_pf"].get<double>(), 200 * (1 + 1e-9));

  // The profile's coil Q and taps both give way to options. A range on the command line replaces
  // the taps, whereas the same pair inside one profile is an error.
  const ProgramRun overridden = runPeldor(words("tune --tuner " + profile.path() +
                                                " --freq 7.1 --load 50-j20 --coil-q 90 "
                                                "--l-range 0.5:5 --json"));
  ASSERT_EQ(overridden.status, 0) << overridden.err;
  const json o = jsonOf(overridden);
  EXPECT_EQ(o["network"]["coil_q"], 90);
  EXPECT_NE(o["network"]["l_uh"], j["network"]["l_uh"]);

  const ProgramRun table =
      runPeldor(words("tune --tuner " + profile.path() + " --freq 7.1 --load 50-j20"));
  // No --objective is given, so this also fixes least loss as the default. The tuner's name comes
  // from the profile and opens the table.
  EXPECT_EQ(table.out.rfind("Tuner: Shack T\nMatched: the setting with the least loss\n", 0), 0u);
}

// A profile's voltage limit holds where the command line gives none, and gives way to one given.
TEST(TunerProfile, ItsVoltageLimitHoldsUnlessTheCommandLineGivesOne) {
  const TemporaryFile profile(R"({"v_max_v": 1})");
  const std::string tune = "tune --tuner " + profile.path() + " --freq 7.1 --load 50-j20";
  const ProgramRun limited = runPeldor(words(tune));
  EXPECT_EQ(limited.status, 3);
  EXPECT_EQ(
      limited.err,
      "peldor tune: Every match in the tuner's ranges exceeds the voltage limit: the one with "
      "the least capacitor voltage; every match puts at least 148.8 V peak across a "
      "capacitor, over the limit\n");
  EXPECT_EQ(runPeldor(words(tune + " --v-max 100000")).status, 0);
}

// The profile's good-enough SWR is the search's and the record's, until --swr-max overrides it.
TEST(TunerProfile, ItsSwrLimitHoldsUnlessTheCommandLineGivesOne) {
  const TemporaryFile profile(R"({"swr_max": 2.5, "l_taps_uh": [0.5, 1, 2, 4]})");
  const std::string tune = "tune --tuner " + profile.path() + " --freq 3.6 --load 8-j40 --json";
  const nlohmann::json profiled = jsonOf(runPeldor(words(tune)));
  EXPECT_EQ(profiled["criteria"]["swr_max"], 2.5);
  EXPECT_EQ(profiled["matched"], true);
  EXPECT_LE(profiled["input"]["swr"].get<double>(), 2.5 + 1e-6);
  EXPECT_GT(profiled["input"]["swr"].get<double>(), 2);  // no tap comes nearer to this load
  const nlohmann::json given = jsonOf(runPeldor(words(tune + " --swr-max 1")));
  EXPECT_EQ(given["criteria"]["swr_max"], 1);
  EXPECT_EQ(given["matched"], false);
}

// A Q is read by one rule: given as text in a profile, it means what it means on the command
// line, and a text refused there is refused in the profile for the same reason.
TEST(TunerProfile, ReadsAQAsTheCommandLineDoes) {
  for (const char* text : {"inf", "Inf", "INFINITY", "150", "1e3", "0", "-inf", "nan", "high"}) {
    SCOPED_TRACE(text);
    const std::string tune = "tune --freq 7.1 --load 50-j20 --json ";
    const ProgramRun given = runPeldor(words(tune + "--coil-q " + text));
    const TemporaryFile profile(std::string(R"({"coil_q": ")") + text + "\"}");
    const ProgramRun profiled = runPeldor(words(tune + "--tuner " + profile.path()));
    ASSERT_EQ(given.status, profiled.status) << given.err << profiled.err;
    if (given.status == 0) {
      EXPECT_EQ(jsonOf(given)["network"]["coil_q"], jsonOf(profiled)["network"]["coil_q"]);
    } else {
      const auto problem = [](const std::string& error) {
        return error.substr(error.rfind("': ") + 3);
      };
      EXPECT_EQ(problem(given.err), problem(profiled.err)) << given.err << profiled.err;
    }
  }
}

// The problem is the part of the message that follows the file's path; the test adds the rest.
struct BadProfile {
  const char* name;
  const char* text;
  const char* problem;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadProfile.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadProfile& b, std::ostream* out) {
  *out << b.name;
}

class BadProfiles : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfiles, NameTheFileAndTheField) {
  const TemporaryFile profile(GetParam().text);
  // The other options are valid, so the profile is the one thing that can be refused.
  const ProgramRun run = runPeldor(words("tune --tuner " + profile.path() + " --freq 7 --load 50"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "peldor tune: " + profile.path() + ": " + GetParam().problem + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadProfiles,
    ::testing::Values(
        BadProfile{"NotJson", "{\"name\": ", "not valid JSON"},
        BadProfile{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadProfile{"UnknownField", R"({"c1_pF": {"min": 1, "max": 2}})",
                   "field 'c1_pF': not a profile field (name, c1_pf, c2_pf, l_uh, l_taps_uh, "
                   "coil_q, cap_q, v_max_v, i_max_a, swr_max, c1_dial, c2_dial, l_dial, line, "
                   "line_z0_ohm, line_vf, line_loss)"},
        BadProfile{"RangeNotAnObject", R"({"c2_pf": [1, 2]})",
                   "field 'c2_pf': not a range {\"min\": ..., \"max\": ...}"},
        BadProfile{"RangeMinAboveMax", R"({"l_uh": {"min": 5, "max": 2}})",
                   "field 'l_uh': min exceeds max"},
        BadProfile{"NegativeTap", R"({"l_taps_uh": [1, -2]})",
                   "field 'l_taps_uh[1]': must be a finite number above zero"},
        BadProfile{"QAsText", R"({"coil_q": "high"})", "field 'coil_q': not a number"},
        BadProfile{"RangeAndTaps", R"({"l_uh": {"min": 1, "max": 2}, "l_taps_uh": [1]})",
                   "field 'l_taps_uh': a profile gives l_uh or l_taps_uh, not both"},
        BadProfile{"CoilRatingAsText", R"({"i_max_a": "8 A"})", "field 'i_max_a': not a number"},
        BadProfile{"SwrUnderOne", R"({"swr_max": 0.5})", "field 'swr_max': an SWR is 1 or more"},
        BadProfile{"SwrAsText", R"({"swr_max": "1.5"})", "field 'swr_max': not a number"},
        BadProfile{"DialNeitherFormNorTable", R"({"c1_dial": 100})",
                   "field 'c1_dial': not a dial {\"at_min\": ..., \"at_max\": ...} or "
                   "[[dial, value], ...]"},
        BadProfile{"DialWithoutItsMax", R"({"c2_dial": {"at_min": 0}})",
                   "field 'c2_dial': not a dial {\"at_min\": ..., \"at_max\": ...} or "
                   "[[dial, value], ...]"},
        BadProfile{"DialEndsTheSame", R"({"c1_dial": {"at_min": 5, "at_max": 5}})",
                   "field 'c1_dial': at_min equals at_max"},
        BadProfile{"DialPointNotAPair", R"({"c1_dial": [[0, 25], [50]]})",
                   "field 'c1_dial[1]': not a pair [dial, value]"},
        BadProfile{"DialValueNotPositive", R"({"c2_dial": [[0, 25], [50, 0]]})",
                   "field 'c2_dial[1]': must be a finite number above zero"},
        BadProfile{"DialOfOnePoint", R"({"l_dial": [[0, 1]]})",
                   "field 'l_dial': fewer than two points"},
        BadProfile{"DialReadingsTurnBack", R"({"c1_dial": [[0, 25], [60, 100], [40, 200]]})",
                   "field 'c1_dial': the readings are not strictly rising or strictly falling"},
        BadProfile{"DialValuesRepeat", R"({"c1_dial": [[0, 25], [60, 100], [70, 100]]})",
                   "field 'c1_dial': the values are not strictly rising or strictly falling"},
        BadProfile{"TurnsCounterOnATappedCoil",
                   R"({"l_taps_uh": [1, 2], "l_dial": [[0, 1], [9, 2]]})",
                   "field 'l_dial': a tapped coil has no turns counter: its tap number is given"}),
    [](const auto& param) { return std::string(param.param.name); });

// The message has no field part, because the failure comes before there is any content to check.
TEST(TunerProfile, AMissingFileIsNamed) {
  const ProgramRun run =
      runPeldor(words("tune --tuner /nonexistent/tuner.json --freq 7 --load 50"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "peldor tune: /nonexistent/tuner.json: cannot be read\n");
}

// Voltages of five digits are written in full, as people read a part's rating, never as
// 8.553e+04; C1 here stands 55 kV RMS at 10 kW.
TEST(AnalyseTable, WritesFiveDigitVoltagesInFull) {
  const ProgramRun run =
      runPeldor(words("analyse --freq 3.573 --c1 76 --c2 120 --l 2.2 --load 25-j30 --power 10000"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nC1         94.00       55096        77918          0\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace peldor::cli::testing
