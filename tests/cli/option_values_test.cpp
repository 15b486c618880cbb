// SPDX-License-Identifier: GPL-3.0-or-later
// The option values as typed: loads in each accepted form, Qs, ranges and tap lists.
#include "cli/option_values.h"

#include <gtest/gtest.h>

#include "cli/usage_error.h"

namespace peldor::cli {
namespace {

struct TypedLoad {
  const char* text;
  circuit::Complex load;
};

TEST(LoadValue, ReadsEachAcceptedForm) {
  // The j may stand before or after the number, spaces may surround the sign, and a lone number
  // means no reactance. An exponent belongs to its number: 1e3-j2.5e2 is 1000 - j250.
  const TypedLoad forms[] = {
      {"50", {50, 0}},
      {"25-j30", {25, -30}},
      {"12.5+j80", {12.5, 80}},
      {"25-30j", {25, -30}},
      {"25 - j30", {25, -30}},
      {"+75+j0.5", {75, 0.5}},
      {"1e3-j2.5e2", {1000, -250}},
      {"0+j50", {0, 50}},
  };
  for (const TypedLoad& form : forms)
    EXPECT_EQ(loadValue("--load", form.text), form.load) << form.text;
}

// The resistance must be written out, finite and not negative: j30 is refused although 0+j50 is
// read.
TEST(LoadValue, RefusesWhatIsNotALoad) {
  for (const char* text : {"", "j30", "-25-j30", "25-j", "25-30", "25j", "25-j30j", "25+-j30",
                           "25-j-30", "inf", "25-jinf", "nan+j1", "25 ohm", "25-k30"})
    EXPECT_THROW(loadValue("--load", text), UsageError) << text;
}

TEST(QValue, TakesInfinityForALosslessPart) {
  EXPECT_TRUE(std::isinf(qValue("--cap-q", "inf")));
  EXPECT_TRUE(std::isinf(qValue("--cap-q", "Infinity")));
  EXPECT_EQ(qValue("--coil-q", "250"), 250);
  EXPECT_THROW(qValue("--coil-q", "-inf"), UsageError);
}

TEST(RangeAndList, ReadMinMaxAndTaps) {
  // MIN equal to MAX is a valid range and fixes the part at one value.
  const Range range = rangeValue("--c1-range", "10:10");
  EXPECT_EQ(range.min, 10);
  EXPECT_EQ(range.max, 10);
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(listValue("--l-taps", "0.5,1,2.25"), (std::vector<double>{0.5, 1, 2.25}));
  // Both ends must be present, finite and above zero.
  for (const char* text : {"1:", ":2", "1:2:3", "0:5", "1:inf"})
    EXPECT_THROW(rangeValue("--l-range", text), UsageError) << text;
  for (const char* text : {"", "1,", ",1", "1,,2", "1,0"})
    EXPECT_THROW(listValue("--l-taps", text), UsageError) << text;
}

}  // namespace
}  // namespace peldor::cli
