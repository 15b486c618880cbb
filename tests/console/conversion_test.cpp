// SPDX-License-Identifier: GPL-3.0-or-later
// Typed lines as numbers and as texts: blanks, signs, exponents, the & forms, type marks, the
// lines that are 0, invalid lines, overflow and type mismatch; quoted and plain texts.
#include "console/conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace peldor {
namespace {

struct NumberCase {
  const char* line;
  float value;
};

TEST(ConversionTest, NumbersThatConvert) {
  const NumberCase cases[] = {
      // Blanks and tabs count for nothing, and a line with no digits is 0.
      {"", 0.0f},
      {"   ", 0.0f},
      {"\t", 0.0f},
      {"-", 0.0f},
      {"+", 0.0f},
      {".", 0.0f},
      {"-.", 0.0f},
      {" 12 ", 12.0f},
      {"1 000", 1000.0f},
      {"\t- 2 .5\t", -2.5f},
      // Digits missing on one side of the point, exponents in E or D of either case.
      {"-.5", -0.5f},
      {"5.", 5.0f},
      {"0.1", 0.1f},
      {"1e3", 1000.0f},
      {"2.5E+1", 25.0f},
      {"1D2", 100.0f},
      {"1d-2", 0.01f},
      {"1E", 1.0f},
      {"1e-", 1.0f},
      // Whole numbers in hexadecimal and octal.
      {"&H10", 16.0f},
      {"&hFf", 255.0f},
      {"&O17", 15.0f},
      {"&17", 15.0f},
      {"-&H10", -16.0f},
      {"&H1E", 30.0f},
      // Type marks.
      {"12!", 12.0f},
      {"12.5#", 12.5f},
      {"32767%", 32767.0f},
      {"-32768 %", -32768.0f},
      {"2147483647&", 2147483648.0f},
      {"&H10%", 16.0f},
      // Rounded to single; below its range down to 0 without a message, and zero is plain 0.
      {"16777217", 16777216.0f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-40", 1e-40f},
      {"1e-50", 0.0f},
      {"-1e-50", 0.0f},
      {"-0", 0.0f},
  };
  for (const NumberCase& c : cases) {
    const NumberConversion result = convertNumber(c.line);
    EXPECT_EQ(result.status, NumberStatus::Ok) << '"' << c.line << '"';
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result.value), std::bit_cast<std::uint32_t>(c.value))
        << '"' << c.line << "\" gave " << result.value;
  }
}

struct FailureCase {
  const char* line;
  NumberStatus status;
};

TEST(ConversionTest, NumbersThatFail) {
  const FailureCase cases[] = {
      {"12abc", NumberStatus::Invalid},
      {"1,2", NumberStatus::Invalid},
      {"1.2.3", NumberStatus::Invalid},
      {"abc", NumberStatus::Invalid},
      {"--1", NumberStatus::Invalid},
      {"+-1", NumberStatus::Invalid},
      {"1e3.5", NumberStatus::Invalid},
      {"1e5e", NumberStatus::Invalid},
      {"E5", NumberStatus::Invalid},
      {".E1", NumberStatus::Invalid},
      {"&", NumberStatus::Invalid},
      {"&H", NumberStatus::Invalid},
      {"&8", NumberStatus::Invalid},
      {"&HG", NumberStatus::Invalid},
      {"&H1.5", NumberStatus::Invalid},
      {"%", NumberStatus::Invalid},
      {"12%%", NumberStatus::Invalid},
      {"12%3", NumberStatus::Invalid},
      {"inf", NumberStatus::Invalid},
      {"0x10", NumberStatus::Invalid},
      {"1e39", NumberStatus::Overflow},
      {"-1e39", NumberStatus::Overflow},
      {"1e400", NumberStatus::Overflow},
      {"3.4028236e38", NumberStatus::Overflow},
      {"&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", NumberStatus::Overflow},
      {"40000%", NumberStatus::TypeMismatch},
      {"-32769%", NumberStatus::TypeMismatch},
      {"1.5%", NumberStatus::TypeMismatch},
      {"2147483648&", NumberStatus::TypeMismatch},
      {"0.5&", NumberStatus::TypeMismatch},
      {"1e39%", NumberStatus::TypeMismatch},
  };
  for (const FailureCase& c : cases) {
    const NumberConversion result = convertNumber(c.line);
    EXPECT_EQ(result.status, c.status) << '"' << c.line << '"';
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result.value), 0u) << '"' << c.line << '"';
  }
}

struct TextCase {
  const char* line;
  std::optional<std::string> text;
};

TEST(ConversionTest, Texts) {
  const TextCase cases[] = {
      {"n", "n"},
      {"  n  ", "n"},
      {"\tn", "n"},
      {"", ""},
      {"   ", ""},
      {"Yes Please", "Yes Please"},
      {"a\"b", "a\"b"},
      {"a,b", std::nullopt},
      {",", std::nullopt},
      // Quoted: what stands between the quotes, commas included; only blanks after them.
      {"\"a,b\"", "a,b"},
      {"  \" Hi there \"  ", " Hi there "},
      {"\"\"", ""},
      {"\"open", "open"},
      {"\"a\"b", std::nullopt},
      {"\"a\" ,", std::nullopt},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(convertText(c.line), c.text) << '"' << c.line << '"';
  }
}

}  // namespace
}  // namespace peldor
