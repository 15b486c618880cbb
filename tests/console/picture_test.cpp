// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in pictures, to the blank: the worked examples, carries, signed zeros, the leading 0,
// the "%" forms, the 16-digit form and the pictures the program prints with.
#include "console/picture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/picture_cases.h"
#include "tests/support/snprintf_picture.h"

namespace peldor {
namespace {

// The tables write a blank as "·" so that the width of each field can be read off.
std::string field(std::string_view shown) {
  std::string out;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown.substr(i, 2) == "·") {
      out += ' ';
      ++i;
    } else {
      out += shown[i];
    }
  }
  return out;
}

struct PictureCase {
  const char* picture;
  float value;
  const char* printed;
};

void expectPrinted(const PictureCase& c) {
  EXPECT_EQ(formatPicture(c.value, c.picture).text(), field(c.printed))
      << "value " << c.value << " in \"" << c.picture << "\"";
}

TEST(PictureTest, WorkedExamples) {
  const PictureCase cases[] = {
      {"####.#", 12.34f, "··12.3"},
      {"####.#", 0.05f, "···0.1"},
      {"####.#", -0.04f, "··-0.0"},
      {"####.#", 9999.95f, "%10000.0"},
      {"####.#", 123456792.0f, "%·123.5E+06"},
      {"###.##", 0.125f, "··0.13"},
      {"###.##", 2.675f, "··2.67"},
      {"###.####", 2.675f, "··2.6750"},
      {"##.###", -0.5f, "-0.500"},
      {"#####", 0.5f, "····1"},
      {"#####", -0.4f, "···-0"},
      {"#####", -0.0f, "····0"},
      {"#####", 1e12f, "%·1000E+09"},
      {"####", 1000000.0f, "%1000000"},
      {"####", -999.5f, "%-1000"},
      {"#####.#####", 12345.678f, "12345.67773"},
      {"#####.#####", -12345.678f, "%-12345.67773"},
      {"#####.#####", 1e12f, "%·9999.99996E+08"},
  };
  for (const PictureCase& c : cases) expectPrinted(c);
}

TEST(PictureTest, ThePicturesOfTheProgram) {
  const PictureCase cases[] = {
      {"####.#", 14.2f, "··14.2"},          {"###.####", 3.5f, "··3.5000"},
      {"#####.#####", 0.1f, "····0.10000"}, {"##.###", 1.5f, "·1.500"},
      {"#####", 100.0f, "··100"},           {"###.##", 50.0f, "·50.00"},
      {"#####.##", -12.5f, "··-12.50"},     {"####", 7.0f, "···7"},
      {"#####.#", 1234.56f, "·1234.6"},
  };
  for (const PictureCase& c : cases) expectPrinted(c);
}

TEST(PictureTest, CarriesAndZeros) {
  const PictureCase cases[] = {
      // A carry through every digit gains an integer digit, inside or past the field.
      {"####.#", 9.96f, "··10.0"},
      {"##.###", 99.9996f, "%100.000"},
      {"#####", 99999.5f, "%100000"},
      // Zero of either sign has no sign; a negative value that rounds to zero keeps it.
      {"####.#", 0.0f, "···0.0"},
      {"##.###", -0.0f, "·0.000"},
      {"###.##", -0.001f, "·-0.00"},
      // With no blank left for it, the 0 before the point is left out.
      {"#.##", -0.25f, "-.25"},
      {"#####.##", 0.004f, "····0.00"},
  };
  for (const PictureCase& c : cases) expectPrinted(c);
}

TEST(PictureTest, OverflowForms) {
  const PictureCase cases[] = {
      // Four places too many still print in full; five switch to the exponent form.
      {"####", 12345678.0f, "%12345678"},
      {"####", 123456792.0f, "%·123E+06"},
      {"####.#", -123456792.0f, "%-123.5E+06"},
      // The sign alone can make a field too wide.
      {"#####", -12345.0f, "%-12345"},
      // With no place left before the point one digit is still shown.
      {"#", 123456.0f, "%·1E+05"},
      {"#####.##", std::numeric_limits<float>::max(), "%·3402.82E+35"},
  };
  for (const PictureCase& c : cases) expectPrinted(c);
}

TEST(PictureTest, SixteenDigitForm) {
  const PictureCase cases[] = {
      // 0.3 is stored as 0.300000011920928955...: the 16th digit rounds up, and places past it
      // are 0.
      {"#.##################", 0.3f, "0.300000011920929000"},
      // 1.0000152587890625 exactly: a 17th digit of exactly 5 rounds the 16th up.
      {"#.######################", 1.0000152587890625f, "1.0000152587890630000000"},
  };
  for (const PictureCase& c : cases) expectPrinted(c);
}

// The 64-bit fixed-point rounding takes up to 9 places and a single below 2^34: past either,
// the value times 10^places would wrap around 2^64. Each value here is a mantissa just over a
// multiple of 2^64 once scaled, so that a wrapped product would read as a small number.
TEST(PictureTest, FixedPointEdges) {
  const PictureCase cases[] = {
      // 9007200 * 2^10 and 2^11: below 2^34 the fixed point holds it, above it the 16-digit form.
      {"##########.#########", 9223372800.0f, "9223372800.000000000"},
      {"###########.#########", 18446745600.0f, "18446745600.000000000"},
      {"###########.#########", 18446745600.0f + 2048.0f, "18446747648.000000000"},
      // Ten places are past the fixed point even below 2^34.
      {"##########.##########", 9223372800.0f, "9223372800.0000000000"},
      // The largest single below 2^34 and the smallest from it, at 9 places.
      {"###########.#########", 17179868160.0f, "17179868160.000000000"},
      {"###########.#########", 17179869184.0f, "17179869184.000000000"},
  };
  for (const PictureCase& c : cases) expectPrinted(c);
}

TEST(PictureTest, ValuesWithoutAFiniteResult) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(formatPicture(inf, "####.#").text(), "%Inf");
  EXPECT_EQ(formatPicture(-inf, "#####").text(), "%-Inf");
  EXPECT_EQ(formatPicture(std::numeric_limits<float>::quiet_NaN(), "###.##").text(), "%NaN");
  EXPECT_EQ(formatPicture(-std::numeric_limits<float>::quiet_NaN(), "###.##").text(), "%NaN");
}

TEST(PictureTest, ValidPictures) {
  for (const char* picture :
       {"####.#", "###.####", "#####.#####", "##.###", "#####", "###.##", "#####.##", "####",
        "#####.#", "#", ".#", "#.", "########################"}) {
    EXPECT_TRUE(isValidPicture(picture)) << picture;
  }
  for (const char* picture :
       {"", ".", "##.#.#", "##,#", "#a#", " ##", "#########################"}) {
    EXPECT_FALSE(isValidPicture(picture)) << '"' << picture << '"';
  }
}

// The formatter against the reference built on snprintf's exact expansion: every compared
// picture on the special values, the rounding boundaries and a million pseudo-random singles.
::testing::AssertionResult agreesWithTheReference(const std::vector<float>& values) {
  std::size_t mismatches = 0;
  std::string first;
  for (const std::string_view picture : testing::comparedPictures()) {
    for (const float value : values) {
      const std::string wanted = reference::snprintfPicture(value, picture);
      if (formatPicture(value, picture).text() == wanted) continue;
      if (mismatches++ == 0) {
        char bits[16];
        std::snprintf(bits, sizeof bits, "%08X", std::bit_cast<std::uint32_t>(value));
        first = std::string("0x") + bits + " in \"" + std::string(picture) + "\": [" +
                std::string(formatPicture(value, picture).text()) + "], the reference [" + wanted +
                "]";
      }
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << mismatches << " fields differ; the first: " << first;
}

TEST(PictureTest, EqualsTheReferenceOnSpecialValuesAndRoundingBoundaries) {
  EXPECT_TRUE(agreesWithTheReference(testing::specialValues()));
  EXPECT_TRUE(agreesWithTheReference(testing::roundingBoundaries()));
}

TEST(PictureTest, EqualsTheReferenceOnAMillionPseudoRandomFields) {
  testing::RandomSingles random(12);
  std::vector<float> values;
  const std::size_t perPicture = 1'000'000 / testing::comparedPictures().size();
  for (std::size_t i = 0; i < perPicture / 2; ++i) {
    values.push_back(random.any());
    values.push_back(random.moderate());
  }
  EXPECT_TRUE(agreesWithTheReference(values));
}

}  // namespace
}  // namespace peldor
