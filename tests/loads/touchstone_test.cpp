// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone reader: every option-line form gives the same loads, and each kind of malformed
// file gets its own `file:line:` error.
#include "loads/touchstone.h"

#include <gtest/gtest.h>

#include <string>

#include "loads/load_file_error.h"
#include "loads/text_lines.h"

namespace peldor::loads {
namespace {

// 25-j30 at 3.5 MHz, 75+j40 at 7.1 MHz, 12.5+j80 at 14.2 MHz, written in each form with 17
// significant digits. Turning dB, degrees and a normalisation back into ohm rounds differently
// for each form, so the loads agree to a few units in the last place, not to the bit.
const LoadList kLoads = {{3.5, {25, -30}}, {7.1, {75, 40}}, {14.2, {12.5, 80}}};
// Taken relative to the size of the whole impedance, not of each part, because an error in the
// angle moves both parts by an amount that grows with that size. For 12.5+j80 the size is about
// 81, which allows about 8e-11 ohm on the 12.5 as well.
constexpr double kRelative = 1e-12;

// The name becomes the end of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct Form {
  const char* name;
  const char* text;
};

// The first load in several forms: as Z over 50 ohms, 25-j30 is 0.5 and -0.6. As S, (z - 50) / (z
// + 50) gives -0.1494-j0.4598, which is 0.4834 at -108 degrees, or 20 log10(0.4834) = -6.313 dB.
// As Y with R 75, 75 / z gives 1.2295+j1.4754. A new row must describe the same three loads.
const Form kForms[] = {
    {"z_ri_mhz", "# MHz Z RI R 50\n3.5 0.5 -0.6\n7.1 1.5 0.8\n14.2 0.25 1.6\n"},
    {"s_ri_hz",
     "# Hz S RI R 50\n"
     "3500000 -0.14942528735632185 -0.45977011494252873\n"
     "7100000 0.274310595065312 0.23222060957910012\n"
     "14200000 0.39357186173438446 0.7762280169799879\n"},
    {"s_ma_khz",
     "# kHz S MA R 50\n"
     "3500 0.4834423182715653 -108.0041616059134\n"
     "7100 0.359406057375741 40.24994516685957\n"
     "14200 0.8703038232098913 63.113567328649225\n"},
    {"s_db_ghz",
     "# GHz S DB R 50\n"
     "0.0035 -6.313106723275139 -108.0041616059134\n"
     "0.0071 -8.88829215262713 40.24994516685957\n"
     "0.0142 -1.206582172703833 63.113567328649225\n"},
    {"defaults_ghz_s_ma_r50",
     "! no option line at all\n"
     "0.0035 0.4834423182715653 -108.0041616059134\n"
     "0.0071 0.359406057375741 40.24994516685957\n"
     "0.0142 0.8703038232098913 63.113567328649225\n"},
    {"y_ri_lower_case_r75",
     "# mhz y ri r 75\n"
     "3.5 1.2295081967213115 1.4754098360655736\n"
     "7.1 0.7785467128027682 -0.4152249134948097\n"
     "14.2 0.14299332697807435 -0.9151572926596759\n"},
    {"fields_in_any_order",
     "# R 50 ma MHz s\n"
     "3.5 0.4834423182715653 -108.0041616059134\n"
     "7.1 0.359406057375741 40.24994516685957\n"
     "14.2 0.8703038232098913 63.113567328649225\n"},
    {"z_ma_r25_no_space_after_hash",
     "#MHz Z MA R 25\n"
     "3.5 1.5620499351813308 -50.19442890773481\n"
     "7.1 3.4 28.07248693585296\n"
     "14.2 3.23882694814033 81.11934084947976\n"},
    {"y_db_r100",
     "# MHz Y DB R 100\n"
     "3.5 8.167301563171952 50.19442890773481\n"
     "7.1 1.4116214857141454 -28.072486935852957\n"
     "14.2 1.8334449446236691 -81.11934084947976\n"},
    {"s_ri_default_r",
     "# MHz S RI\n"
     "3.5 -0.14942528735632185 -0.45977011494252873\n"
     "7.1 0.274310595065312 0.23222060957910012\n"
     "14.2 0.39357186173438446 0.7762280169799879\n"},
    {"comments_crlf_tabs_second_option_line_ignored",
     "\xEF\xBB\xBF! analyser export\r\n"
     "   ! indented comment\r\n"
     "# MHz Z RI R 50 ! the option line may carry a comment\r\n"
     "# GHz S DB R 75\r\n"
     "\r\n"
     "3.5\t0.5\t-0.6 ! 80 m\r\n"
     "+7.1E+00 +1.5e0 .8\r\n"
     "! between points\r\n"
     "14.2 0.25 1.6"},
    {"empty_option_line_keeps_defaults",
     "#\n"
     "0.0035 0.4834423182715653 -108.0041616059134\n"
     "0.0071 0.359406057375741 40.24994516685957\n"
     "0.0142 0.8703038232098913 63.113567328649225\n"},
};

class TouchstoneForms : public testing::TestWithParam<Form> {};

TEST_P(TouchstoneForms, GiveTheSameLoads) {
  const LoadList loads = readTouchstone(GetParam().text, "form.s1p");
  // Fatal, because the loop indexes kLoads by the size of loads.
  ASSERT_EQ(loads.size(), kLoads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    SCOPED_TRACE(i);
    // Scaling from Hz, kHz or GHz may round, so the frequency gets a tolerance too.
    EXPECT_NEAR(loads[i].frequencyMhz, kLoads[i].frequencyMhz, kRelative * kLoads[i].frequencyMhz);
    EXPECT_NEAR(loads[i].impedanceOhm.real(), kLoads[i].impedanceOhm.real(),
                kRelative * std::abs(kLoads[i].impedanceOhm));
    EXPECT_NEAR(loads[i].impedanceOhm.imag(), kLoads[i].impedanceOhm.imag(),
                kRelative * std::abs(kLoads[i].impedanceOhm));
  }
}

INSTANTIATE_TEST_SUITE_P(OptionLines, TouchstoneForms, testing::ValuesIn(kForms),
                         [](const auto& param) { return std::string(param.param.name); });

// A quarter turn is exact, whichever way round it is given: half a turn back is a short circuit
// in S, three quarters back is +j.
TEST(Touchstone, QuarterTurnAnglesGiveExactImpedances) {
  const struct {
    const char* file;
    std::complex<double> ohm;
  } cases[] = {
      {"# MHz Z MA R 50\n1 1 90\n", {0, 50}},     {"# MHz Z MA R 50\n1 2 -360\n", {100, 0}},
      {"# MHz Z MA R 50\n1 0.5 270\n", {0, -25}}, {"# MHz Z MA R 50\n1 2 -270\n", {0, 100}},
      {"# MHz Z DB R 50\n1 0 -270\n", {0, 50}},   {"# MHz S MA R 50\n1 1 -180\n", {0, 0}},
      {"# MHz S DB R 50\n1 0 -180\n", {0, 0}},    {"# MHz S DB R 50\n1 0 -540\n", {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(readTouchstone(c.file, "q.s1p").front().impedanceOhm, c.ohm);
  }
}

// The longest line a load file may have is read; one character more is refused.
TEST(Touchstone, ReadsALineOfTheLongestLength) {
  const std::string data = "3.5 0.5 -0.5";
  const std::string longest = data + std::string(kMaxLoadFileLine - data.size(), ' ');
  const LoadList loads = readTouchstone("# MHz Z RI R 50\n" + longest + "\n", "long.s1p");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].impedanceOhm, std::complex<double>(25, -25));
  EXPECT_THROW(readTouchstone("# MHz Z RI R 50\n" + longest + " \n", "long.s1p"), LoadFileError);
}

// Several loads may share a frequency, in any order: the file's order is kept, with each load's
// line.
TEST(Touchstone, KeepsTheFilesOrderWithLoadsSharingAFrequency) {
  const LoadList loads =
      readTouchstone("# MHz Z RI R 50\n7.1 1 0\n7.1 2 0\n! between\n3.6 0.5 1\n", "b.s1p");
  ASSERT_EQ(loads.size(), 3u);
  const double mhz[] = {7.1, 7.1, 3.6};
  const std::complex<double> ohm[] = {{50, 0}, {100, 0}, {25, 50}};
  const int line[] = {2, 3, 5};
  for (std::size_t i = 0; i < loads.size(); ++i) {
    EXPECT_EQ(loads[i].frequencyMhz, mhz[i]);
    EXPECT_EQ(loads[i].impedanceOhm, ohm[i]);
    EXPECT_EQ(loads[i].line, line[i]);
  }
}

// The text is a std::string because one row builds its long line at run time.
struct Malformed {
  const char* name;
  std::string text;
  const char* message;  // the whole message: the file, the line, what is wrong
};

const Malformed kMalformed[] = {
    {"too_few_numbers", "# MHz S RI\n3.5 0.1 0.2\n7.0 0.1\n",
     "bad.s1p:3: a data line holds 3 numbers (frequency and two values), this one 2"},
    {"too_many_numbers", "# MHz S RI\n3.5 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n",
     "bad.s1p:2: a data line holds 3 numbers (frequency and two values), this one 9 (only "
     "one-port files are read)"},
    {"letter_in_a_number", "# MHz S RI\n3.5 0.1 0.2\n7.0 0.1x 0.2\n",
     "bad.s1p:3: `0.1x` is not a number"},
    {"infinity_is_not_a_number", "# MHz S RI\n3.5 inf 0.2\n", "bad.s1p:2: `inf` is not a number"},
    {"zero_frequency", "# MHz S RI\n0 0.1 0.2\n", "bad.s1p:2: frequency `0` is not positive"},
    {"no_data", "! only a comment\n# MHz S RI\n\n",
     "bad.s1p: holds no data lines (a frequency and two values per line)"},
    {"empty_file", "", "bad.s1p: holds no data lines (a frequency and two values per line)"},
    {"huge_line", "# MHz S RI\n3.5 0.1 0.2" + std::string(5000, ' ') + "\n",
     "bad.s1p:2: line is longer than 4096 characters"},
    {"unknown_option", "# MHz S XY R 50\n3.5 0.1 0.2\n",
     "bad.s1p:1: option line: unknown option `XY` (units Hz kHz MHz GHz, parameters S Y Z, "
     "formats RI MA DB, R and a resistance)"},
    {"two_port_parameter", "# MHz H RI\n3.5 0.1 0.2\n",
     "bad.s1p:1: option line: `H` parameters belong to two-ports; a one-port file holds S, Y or "
     "Z"},
    {"unit_given_twice", "# MHz S RI GHz\n3.5 0.1 0.2\n",
     "bad.s1p:1: option line: the frequency unit is given twice, the second time as `GHz`"},
    {"reference_missing", "# MHz S RI R\n3.5 0.1 0.2\n",
     "bad.s1p:1: option line: `R` needs the reference resistance after it"},
    {"reference_not_positive", "# MHz S RI R -50\n3.5 0.1 0.2\n",
     "bad.s1p:1: option line: reference resistance `-50` is not positive"},
    {"reference_zero", "# MHz S RI R 0\n3.5 0.1 0.2\n",
     "bad.s1p:1: option line: reference resistance `0` is not positive"},
    {"option_line_after_data", "3.5 0.1 0.2\n# MHz S RI\n",
     "bad.s1p:2: the option line must come before the data"},
    {"version_2_keyword", "[Version] 2.0\n# MHz S RI\n",
     "bad.s1p:1: `[Version]` is a Touchstone version 2 keyword; version 1 files are read"},
    {"open_circuit_reflection", "# MHz S RI\n3.5 1 0\n",
     "bad.s1p:2: a reflection coefficient of 1 is an open circuit, no impedance"},
    {"reflection_over_one", "# MHz S MA\n3.5 1.01 180\n",
     "bad.s1p:2: the impedance has a negative resistance (-0.248756 ohm): not a passive load"},
    // Half a turn back: -1 exactly, an admittance of -0.5 S normalised.
    {"admittance_half_a_turn_back", "# MHz Y MA\n3.5 0.5 -180\n",
     "bad.s1p:2: the impedance has a negative resistance (-100.000000 ohm): not a passive load"},
    {"unprintable_bytes_quoted_safely", std::string("# MHz S RI\n3.5 0.1 \x01\x7f\n"),
     "bad.s1p:2: `??` is not a number"},
};

class TouchstoneMalformed : public testing::TestWithParam<Malformed> {};

// The whole message is compared, so any change of wording in the reader needs the same change in
// the table.
TEST_P(TouchstoneMalformed, NamesTheFileTheLineAndTheFault) {
  try {
    readTouchstone(GetParam().text, "bad.s1p");
    // Reached only when the reader accepts the text. An exception of another type is not caught
    // here and fails the test through the framework.
    FAIL() << "no error";
  } catch (const LoadFileError& error) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TouchstoneMalformed, testing::ValuesIn(kMalformed),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace peldor::loads
