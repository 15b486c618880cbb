// SPDX-License-Identifier: GPL-3.0-or-later
// The number reader where strtod would take more than from_chars: blanks, a plus, hexadecimal,
// out-of-range values and a locale with a decimal comma; and the exact double of each number.
#include "loads/number_prefix.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <clocale>
#include <string>

namespace peldor::loads {
namespace {

struct Case {
  const char* text;
  bool number;
  double value;
  std::size_t length;
};

TEST(NumberPrefix, TakesWhatFromCharsTakes) {
  const Case cases[] = {
      {"3.573", true, 3.573, 5},
      {"-12.5e-3x", true, -12.5e-3, 8},
      {".5", true, 0.5, 2},
      {"1e", true, 1, 1},
      {"25-j30", true, 25, 2},
      {"0x10", true, 0, 1},
      {"-0x10", true, -0.0, 2},
      {"inf", true, HUGE_VAL, 3},
      {"4.9e-324", true, 4.9e-324, 8},  // a subnormal is a number
      {" 5", false, 0, 0},
      {"+5", false, 0, 0},
      {"", false, 0, 0},
      {"-", false, 0, 0},
      {"1e400", false, 0, 0},
      {"1e-400", false, 0, 0},
      {"e5", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = numberPrefix(c.text);
    ASSERT_EQ(read.has_value(), c.number);
    if (!read) continue;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->value), std::bit_cast<std::uint64_t>(c.value));
    EXPECT_EQ(read->length, c.length);
  }
  EXPECT_TRUE(std::isnan(numberPrefix("nan")->value));
}

// The same double as from_chars, to the bit, for numbers with many digits, whatever the locale.
TEST(NumberPrefix, GivesFromCharsDoubleInAnyLocale) {
  // Where a locale with a decimal comma is installed, it is set; strtod alone would then stop
  // at the point.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const std::string text :
       {"0.1", "3.14159265358979323846264338327950288", "1.7976931348623157e308",
        "2.2250738585072014e-308", "123456789012345678901234567890", "0.30000000000000004441"}) {
    SCOPED_TRACE(text);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto read = numberPrefix(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->value), std::bit_cast<std::uint64_t>(expected));
    EXPECT_EQ(read->length, text.size());
  }
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace peldor::loads
