// SPDX-License-Identifier: GPL-3.0-or-later
// The table, CSV and JSON writers, each pinned with its expected text inline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>

#include "circuit/analysis.h"
#include "output/aligned_table.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/number_text.h"
#include "output/record.h"
#include "output/sweep_writers.h"
#include "output/table_writer.h"
#include "output/tuner_record.h"

namespace peldor::output {
namespace {

// Pins the text of the output writers by writing small hand-made records, or the analysis of a
// small network, to string streams and comparing the result whole. The JSON and CSV tests share
// smallRecords, so a change to those records means changing the expected text of both. The number
// and band tests call the formatting functions directly, and the table tests run circuit::analyse
// first. returnLossRow goes one step further and overwrites one figure of an analysis, so that a
// single row can be driven with chosen values.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Two small records: nesting, a null, a text that needs quoting, a flag.
std::vector<Record> smallRecords() {
  // Both records hold the same paths in the same order, because the CSV test expects one header
  // line to fit both rows. The values are picked for their edge cases: infinity, negative zero, a
  // number small enough for an exponent, a fraction with no finite decimal form, and a text with
  // both quotes and a comma.
  return {
      {{{"frequency_mhz"}, 3.573},
       {{"load", "r_ohm"}, 25.0},
       {{"parts", "c1", "i_rms_a"}, 0.1},
       {{"parts", "l", "i_rms_a"}, kInfinity},
       {{"matched"}, true},
       {{"objective"}, std::string("loss")}},
      {{{"frequency_mhz"}, 1e-7},
       {{"load", "r_ohm"}, -0.0},
       {{"parts", "c1", "i_rms_a"}, 1.0 / 3},
       {{"parts", "l", "i_rms_a"}, 2.0},
       {{"matched"}, false},
       {{"objective"}, std::string("a \"quoted\", text")}},
  };
}

TEST(JsonWriter, NestsByPathWithShortestNumbersAndNulls) {
  std::ostringstream out;
  // The vector that front() refers into is a temporary, but it lives to the end of this statement,
  // so the record stays valid while it is written.
  writeJson(out, smallRecords().front());
  // Neighbouring fields with the same first path step share one object, so c1 and l both land
  // inside a single "parts". The number 25.0 loses its decimals, and infinity becomes null because
  // JSON has no way to write it.
  EXPECT_EQ(out.str(), R"({
  "frequency_mhz": 3.573,
  "load": {
    "r_ohm": 25
  },
  "parts": {
    "c1": {
      "i_rms_a": 0.1
    },
    "l": {
      "i_rms_a": null
    }
  },
  "matched": true,
  "objective": "loss"
}
)");
}

TEST(JsonWriter, WritesAnArrayOfRecords) {
  std::ostringstream out;
  const std::vector<Record> records = smallRecords();
  writeJson(out, records);
  // The second record shows that negative zero keeps its sign as -0 and that 1e-7 gets a two-digit
  // exponent. Quotes inside a text are escaped with a backslash, while its comma needs nothing.
  EXPECT_EQ(out.str(), R"([
  {
    "frequency_mhz": 3.573,
    "load": {
      "r_ohm": 25
    },
    "parts": {
      "c1": {
        "i_rms_a": 0.1
      },
      "l": {
        "i_rms_a": null
      }
    },
    "matched": true,
    "objective": "loss"
  },
  {
    "frequency_mhz": 1e-07,
    "load": {
      "r_ohm": -0
    },
    "parts": {
      "c1": {
        "i_rms_a": 0.3333333333333333
      },
      "l": {
        "i_rms_a": 2
      }
    },
    "matched": false,
    "objective": "a \"quoted\", text"
  }
]
)");
  // An empty span still has to give a complete JSON document, with the brackets together on one
  // line.
  std::ostringstream empty;
  writeJson(empty, std::span<const Record>());
  EXPECT_EQ(empty.str(), "[]\n");
}

TEST(CsvWriter, OneHeaderLineThenRowsWithEmptyCellsForNonFiniteNumbers) {
  std::ostringstream out;
  const std::vector<Record> records = smallRecords();
  writeCsv(out, records);
  // The steps of a path are joined with underscores to name a column, so load and r_ohm become
  // load_r_ohm. Infinity leaves nothing between its commas. A text holding quotes or a comma is
  // wrapped in quotes with the inner ones doubled, while the plain word loss stays bare.
  EXPECT_EQ(out.str(),
            "frequency_mhz,load_r_ohm,parts_c1_i_rms_a,parts_l_i_rms_a,matched,objective\n"
            "3.573,25,0.1,,true,loss\n"
            "1e-07,-0,0.3333333333333333,2,false,\"a \"\"quoted\"\", text\"\n");
}

TEST(NumberText, ShortestFormReadsBackToTheSameDouble) {
  // The comparison is exact on purpose, since the text must identify one double and no neighbour
  // of it. The list includes 5e-324, the smallest positive double, and fractions that binary can't
  // hold exactly.
  for (const double value : {0.1, 1.0 / 3, 2621.0, 6.02214076e23, 5e-324, -1.5e-12})
    EXPECT_EQ(std::strtod(shortestText(value).c_str(), nullptr), value) << shortestText(value);
  EXPECT_EQ(shortestText(3.573), "3.573");
  // Digits count from the first nonzero one: 0.000123456 at 3 keeps 1, 2 and 3 after its leading
  // zeros, and 2621.07 at 4 has none left for decimals.
  EXPECT_EQ(significantText(4.47213595, 4), "4.472");
  EXPECT_EQ(significantText(2621.07, 4), "2621");
  EXPECT_EQ(significantText(0.000123456, 3), "0.000123");
  EXPECT_EQ(compactText(76, 6), "76");
  EXPECT_EQ(fixedText(kInfinity, 2), "inf");
  // A huge value has all its digits before the point, never a truncated or empty text.
  const std::string huge = fixedText(-1.5e300, 2);
  // One minus sign, 301 digits before the point, the point itself and two decimals make 305
  // characters.
  EXPECT_EQ(huge.size(), 305u);
  EXPECT_EQ(std::strtod(huge.c_str(), nullptr), -1.5e300);
}

TEST(NumberText, FiguresForPeopleSayInfiniteOrUndefinedAndDropTheSignOfARoundedZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // These are the wordings for readers; fixedText in the test above gives "inf" for the same
  // infinity.
  EXPECT_EQ(fixedFigure(kInfinity, 2), "infinite");
  EXPECT_EQ(fixedFigure(-kInfinity, 2), "-infinite");
  EXPECT_EQ(fixedFigure(nan, 2), "undefined");
  EXPECT_EQ(significantFigure(nan, 4), "undefined");
  // The sign depends on the rounded value, not on the input. At two decimals -9.6e-16 and -0.004
  // both round to zero and lose it, while -0.005001 lies just past the halfway point and becomes
  // -0.01.
  EXPECT_EQ(fixedFigure(-9.6e-16, 2), "0.00");
  EXPECT_EQ(significantFigure(-0.0, 4), "0");
  EXPECT_EQ(fixedFigure(-0.004, 2), "0.00");
  EXPECT_EQ(fixedFigure(-0.005001, 2), "-0.01");
  // With significant digits a tiny value doesn't round to zero, so it keeps its sign and moves to
  // exponent form.
  EXPECT_EQ(significantFigure(-1e-20, 4), "-1.000e-20");
}

// A table's figure stays readable at any size: past a thousand million it is written in
// scientific form (an SWR of 5.7e28 had 29 digits), while a voltage of five digits keeps them all.
TEST(NumberText, HugeFiguresForPeopleGoToScientificFormPastAThousandMillion) {
  EXPECT_EQ(fixedFigure(57307938292675774739778633728.0, 3), "5.731e+28");
  EXPECT_EQ(fixedFigure(-4.547e34, 2), "-4.55e+34");
  EXPECT_EQ(fixedFigure(999999999.25, 2), "999999999.25");
  EXPECT_EQ(fixedFigure(1e9, 1), "1.0e+09");
  EXPECT_EQ(significantFigure(85530.4, 4), "85530");
  EXPECT_EQ(significantFigure(12345.6, 4), "12346");
}

TEST(NumberText, AppendedShortestTextIsTheShortestText) {
  for (const double value : {0.1, 1.0 / 3, -2.2250738585072014e-308, 5e-324, 1.7976931348623157e308,
                             -0.0, 123456789012345680.0}) {
    std::string out = "x";
    appendShortest(out, value);
    EXPECT_EQ(out, "x" + shortestText(value));
  }
}

TEST(SweepBandText, SaysWhereTheBandEndsOrThatItCoversTheSweep) {
  // No edges at all means that no band was found. That differs from the last case, where the edges
  // are present but both of their ends are empty because the band runs past the sweep on each
  // side.
  EXPECT_EQ(bandText(std::nullopt, 3), "nowhere in the sweep");
  // The width is the difference of the edges in kHz, (3.6 - 3.5) * 1000 = 100.0, and can be given
  // here because both ends are known.
  EXPECT_EQ(bandText(circuit::SwrEdges{3.5, 3.6}, 3), "from 3.500 to 3.600 MHz (100.0 kHz wide)");
  EXPECT_EQ(bandText(circuit::SwrEdges{std::nullopt, 3.6}, 3),
            "from beyond the sweep to 3.600 MHz");
  EXPECT_EQ(bandText(circuit::SwrEdges{3.5, std::nullopt}, 3), "from 3.500 to beyond the sweep");
  EXPECT_EQ(bandText(circuit::SwrEdges{std::nullopt, std::nullopt}, 3),
            "across the whole sweep, both edges beyond it");
}

TEST(AlignedTable, LinesUpAColumnOfImpedancesOnTheJ) {
  // Below their heading, the Zin cells are all impedances and line up on R, the j and X; the
  // value column mixes an impedance with plain numbers and keeps to their last digits.
  AlignedTable impedances;
  // The heading is an ordinary first row. It is no impedance itself, yet the cells below it must
  // still line up as impedances.
  impedances.addRow({"f (MHz)", "Zin (ohm)", "SWR"});
  impedances.addRow({"3.4", "130.36 - j45.02", "3.285"});
  impedances.addRow({"3.6", "45.16 - j9.40", "1.249"});
  impedances.addRow({"3.7", "5.36 + j0.49", "11.230"});
  std::ostringstream out;
  impedances.write(out);
  AlignedTable mixed;
  mixed.addRow({"Z0 (ohm)", "50"});
  mixed.addRow({"Input impedance (ohm)", "1.132 - j529.826"});
  mixed.addRow({"SWR", "5005.500"});
  mixed.write(out);
  // Both tables went to the same stream, so their texts follow each other, each with its own
  // column widths. In the first, 9.40 is padded on the right to keep its j under that of 45.02; in
  // the second, 50 ends in the same column as 529.826.
  EXPECT_EQ(out.str(),
            "f (MHz)         Zin (ohm)      SWR\n"
            "3.4       130.36 - j45.02    3.285\n"
            "3.6        45.16 - j9.40     1.249\n"
            "3.7         5.36 + j0.49    11.230\n"
            "Z0 (ohm)                              50\n"
            "Input impedance (ohm)   1.132 - j529.826\n"
            "SWR                             5005.500\n");
}

TEST(AlignedTable, ALastColumnOfWordsReadsFromTheLeft) {
  // The note and its heading start where the column does; a row without a note, or with a short
  // one, ends at its last character; the numbers before it keep to their last digits.
  const std::vector<std::string> heading = {"L (µH)", "Loss (dB)", "Note"};
  const std::vector<std::vector<std::string>> rows = {
      {"4.474", "0.13", "optimum, C1 max"}, {"11.60", "0.51", ""}, {"18.73", "10.85", "over V"}};
  TableMeasure measure;
  for (const auto& row : rows) measure.addRow(row);
  const TableLayout layout = measure.layout(heading, 2, LastColumn::Words);
  std::string out;
  layout.appendHeading(out, heading);
  for (const auto& row : rows) layout.appendRow(out, row);
  EXPECT_EQ(out,
            "L (µH)  Loss (dB)  Note\n"
            "4.474        0.13  optimum, C1 max\n"
            "11.60        0.51\n"
            "18.73       10.85  over V\n");
}

TEST(TableWriter, ShowsTheConditionsTheMatchAndEachPart) {
  // 1 kW at 3.573 MHz into a network near the match, with a lossy coil.
  const circuit::Conditions conditions{3.573, {50, -20}, 50, {150, circuit::kLossless}, 1000};
  // The network is given as C1, C2, L, here 76 pF, 90 pF and 12 µH, while the table prints C1, L,
  // C2. Swapping the last two numbers would compile without complaint.
  const circuit::Analysis analysis = circuit::analyse({76, 90, 12}, conditions);
  std::ostringstream out;
  writeTable(out, analysis, {"Lead line"});
  // The figures can be checked against each other: 88.30 % of 1000 W is the 883.0 W in the load,
  // and the remaining 117.0 W is the loss in the coil, as the capacitors are lossless. The SWR is
  // (1 + 0.31372) / (1 - 0.31372) = 1.914.
  EXPECT_EQ(out.str(), R"(Lead line
Frequency (MHz)                       3.573
Load (ohm)                 50.000 - j20.000
Z0 (ohm)                                 50
Power into the input (W)               1000
C1 (pF)                                  76
L (µH)                                   12
C2 (pF)                                  90
Coil Q                                  150
Capacitor Q                             inf
Input impedance (ohm)      65.264 - j34.524
SWR                                   1.914
Reflection |Γ|                      0.31372
Return loss (dB)                      10.07
Efficiency (%)                        88.30
Loss (dB)                              0.54
Power in the load (W)                 883.0

Part   I rms (A)   V rms (V)   V peak (V)   Loss (W)
C1         3.914        2294         3245          0
L          8.070        2174         3075      117.0
C2         4.202        2080         2941          0
)");
}

// A many-row table shows at a glance what the tuner is set by: the dials' readings in place of
// the values, a tapped coil's tap; all columns give each value with its reading beside it.
TEST(SettingColumns, GiveTheDialsAndTheTapInPlaceOfTheValuesOrBesideThem) {
  const circuit::Network network{137.5, 20, 4};
  circuit::TunerDials dials;
  dials.c1 = circuit::linearDial(0, 100, {25, 250});
  dials.c2 = circuit::Dial{{{0, 250}, {100, 25}}};  // 20 pF is below it
  circuit::TunerDials turns;
  turns.l = circuit::linearDial(10, 0, {0.5, 8});
  circuit::TunerDials taps;
  taps.lTapsUh = {8, 1, 2, 4};
  struct Case {
    const circuit::TunerDials& dials;
    TableColumns columns;
    std::vector<std::string> heading;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {{}, TableColumns::AtAGlance, {"C1 (pF)", "L (µH)", "C2 (pF)"}, {"137.5", "4.000", "20.00"}},
      {dials, TableColumns::AtAGlance, {"C1 dial", "L (µH)", "C2 dial"}, {"50", "4.000", "off"}},
      {dials,
       TableColumns::All,
       {"C1 (pF)", "C1 dial", "L (µH)", "C2 (pF)", "C2 dial"},
       {"137.5", "50", "4.000", "20.00", "off"}},
      {turns,
       TableColumns::AtAGlance,
       {"C1 (pF)", "L dial", "C2 (pF)"},
       {"137.5", "5.333", "20.00"}},
      {taps, TableColumns::AtAGlance, {"C1 (pF)", "L tap", "C2 (pF)"}, {"137.5", "4", "20.00"}},
      {taps,
       TableColumns::All,
       {"C1 (pF)", "L (µH)", "L tap", "C2 (pF)"},
       {"137.5", "4.000", "4", "20.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading[1]);
    EXPECT_EQ(settingHeading(c.dials, c.columns), c.heading);
    std::vector<std::string> row = {"Load"};
    appendSettingCells(row, network, c.dials, c.columns);
    std::vector<std::string> expected = {"Load"};
    expected.insert(expected.end(), c.cells.begin(), c.cells.end());
    EXPECT_EQ(row, expected) << "after the cells before them";
  }
}

// A lossless network into a pure reactance accepts no power: the figures at the power read
// undefined, never nan, and a note says why.
TEST(TableWriter, SaysWhereNoPowerCanEnter) {
  const circuit::Conditions conditions{
      7.1, {0, 50}, 50, {circuit::kLossless, circuit::kLossless}, 100};
  std::ostringstream out;
  writeTable(out, circuit::analyse({100, 100, 2}, conditions));
  // The reflection rows still have values, as a reflection of 1 means an infinite SWR and a return
  // loss of 0 dB. Only figures that rest on accepted power are undefined.
  EXPECT_EQ(out.str(), R"(Frequency (MHz)                        7.1
Load (ohm)                 0.000 + j50.000
Z0 (ohm)                                50
Power into the input (W)               100
C1 (pF)                                100
L (µH)                                   2
C2 (pF)                                100
Coil Q                                 inf
Capacitor Q                            inf
Input impedance (ohm)      0.000 - j41.223
SWR                               infinite
Reflection |Γ|                     1.00000
Return loss (dB)                      0.00
Efficiency (%)                   undefined
Loss (dB)                        undefined
Power in the load (W)            undefined

Part   I rms (A)   V rms (V)   V peak (V)    Loss (W)
C1     undefined   undefined    undefined   undefined
L      undefined   undefined    undefined   undefined
C2     undefined   undefined    undefined   undefined

No power can enter the input (Re Zin is 0: a lossless network into a pure reactance),
so the figures at the given power are undefined.
)");
}

// What the table's return loss row says for a return loss of db.
std::string returnLossRow(double db) {
  circuit::Analysis analysis =
      circuit::analyse({76, 90, 12}, {3.573, {50, -20}, 50, {150, circuit::kLossless}, 1000});
  // Only this figure is replaced, so the rest of the table is still written from a valid analysis.
  analysis.returnLossDb = db;
  std::ostringstream out;
  writeTable(out, analysis);
  const std::string text = out.str();
  // 16 is the length of the label, so the search for the value starts right behind it and skips
  // the padding. A change to the label's text has to be made here too, along with that number.
  const std::size_t row = text.find("Return loss (dB)") + 16;
  const std::size_t value = text.find_first_not_of(' ', row);
  return text.substr(value, text.find('\n', value) - value);
}

// An exact match's return loss is rounding noise of 300 dB and more (304.9 dB is what tune
// finds for 25 - j30 ohm at 3.6 MHz); past 100 dB the table gives the bound.
TEST(TableWriter, GivesAReturnLossPastAHundredDecibelsAsTheBound) {
  EXPECT_EQ(returnLossRow(304.90639618430345), "> 100");
  EXPECT_EQ(returnLossRow(kInfinity), "> 100");
  // The bound is strict: exactly 100 still prints as a number.
  EXPECT_EQ(returnLossRow(100), "100.00");
  EXPECT_EQ(returnLossRow(46.5), "46.50");
}

}  // namespace
}  // namespace peldor::output
