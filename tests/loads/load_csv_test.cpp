// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV load reader: with and without its header, and its errors.
#include "loads/load_csv.h"

#include <gtest/gtest.h>

#include "loads/load_file_error.h"

namespace peldor::loads {
namespace {

// Runs CSV texts through the reader and compares either the loads or the whole error message.
// errorOf turns a LoadFileError into its text and gives "no error" when the reading succeeds, so a
// fault that goes unnoticed fails the comparison; an exception of another type passes through to
// the test framework.
std::string errorOf(const std::string& text) {
  try {
    readLoadCsv(text, "ant.csv");
  } catch (const LoadFileError& error) {
    return error.what();
  }
  return "no error";
}

TEST(LoadCsv, ReadsRowsWithOrWithoutTheHeader) {
  const LoadList expected = {{3.5, {25, -30}}, {7.1, {75, 40}}};
  // The second text has a byte order mark, mixed case, blanks around fields, CRLF ends, an empty
  // line and a plus sign; the third has neither a header nor a final newline.
  for (const char* text : {"frequency_mhz,r_ohm,x_ohm\n3.5,25,-30\n7.1,75,40\n",
                           "\xEF\xBB\xBF Frequency_MHz , R_ohm, X_OHM\r\n\r\n3.5, 25 ,-30\r\n"
                           "7.1,75,+40\r\n",
                           "3.5,25,-30\n7.1,75,40"}) {
    SCOPED_TRACE(text);
    const LoadList loads = readLoadCsv(text, "ant.csv");
    // Must be fatal: the loop below indexes expected by the size of loads.
    ASSERT_EQ(loads.size(), expected.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
      EXPECT_EQ(loads[i].frequencyMhz, expected[i].frequencyMhz);
      EXPECT_EQ(loads[i].impedanceOhm, expected[i].impedanceOhm);
    }
  }
}

TEST(LoadCsv, KeepsTheFilesOrderWithLoadsSharingAFrequency) {
  const LoadList loads =
      readLoadCsv("frequency_mhz,r_ohm,x_ohm\n14.2,25,-30\n\n14.2,75,40\n3.6,10,0\n", "a.csv");
  ASSERT_EQ(loads.size(), 3u);
  const double mhz[] = {14.2, 14.2, 3.6};
  const std::complex<double> ohm[] = {{25, -30}, {75, 40}, {10, 0}};
  const int line[] = {2, 4, 5};
  for (std::size_t i = 0; i < loads.size(); ++i) {
    EXPECT_EQ(loads[i].frequencyMhz, mhz[i]);
    EXPECT_EQ(loads[i].impedanceOhm, ohm[i]);
    EXPECT_EQ(loads[i].line, line[i]);
  }
}

// A short circuit is a load like any other: no resistance is not a negative one.
TEST(LoadCsv, ReadsAResistanceOfZero) {
  const LoadList loads = readLoadCsv("3.5,0,-30\n7.1,0,0\n", "ant.csv");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].impedanceOhm, std::complex<double>(0, -30));
  EXPECT_EQ(loads[1].impedanceOhm, std::complex<double>(0, 0));
}

TEST(LoadCsv, ErrorsNameTheFileTheLineAndTheFault) {
  EXPECT_EQ(errorOf("3.5,25\n"),
            "ant.csv:1: a line holds 3 fields (frequency_mhz,r_ohm,x_ohm), this one 2");
  EXPECT_EQ(errorOf("3.5,25,-30\n7.1,7S,40\n"), "ant.csv:2: r_ohm `7S` is not a number");
  EXPECT_EQ(errorOf("3.5,-0.5,-30\n"), "ant.csv:1: r_ohm `-0.5` is negative: not a passive load");
  EXPECT_EQ(errorOf("-1,25,-30\n"), "ant.csv:1: frequency_mhz `-1` is not positive");
  EXPECT_EQ(errorOf("frequency_mhz,r_ohm,x_ohm\n"),
            "ant.csv: holds no loads (frequency_mhz,r_ohm,x_ohm)");
  // A header is taken only as the first line: a second one is a row like any other.
  EXPECT_EQ(errorOf("3.5,25,-30\nfrequency_mhz,r_ohm,x_ohm\n"),
            "ant.csv:2: frequency_mhz `frequency_mhz` is not a number");
  EXPECT_EQ(errorOf("freq,r,x\n3.5,25,-30\n"), "ant.csv:1: frequency_mhz `freq` is not a number");
}

}  // namespace
}  // namespace peldor::loads
