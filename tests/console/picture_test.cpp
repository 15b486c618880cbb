// Numbers in pictures, to the blank: the worked examples, carries, signed zeros, the leading 0,
// the "%" forms, the 16-digit form and the pictures the program prints with.
#include "console/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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
  EXPECT_EQ(formatPicture(c.value, c.picture), field(c.printed))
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

TEST(PictureTest, ValuesWithoutAFiniteResult) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(formatPicture(inf, "####.#"), "%Inf");
  EXPECT_EQ(formatPicture(-inf, "#####"), "%-Inf");
  EXPECT_EQ(formatPicture(std::numeric_limits<float>::quiet_NaN(), "###.##"), "%NaN");
  EXPECT_EQ(formatPicture(-std::numeric_limits<float>::quiet_NaN(), "###.##"), "%NaN");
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

}  // namespace
}  // namespace peldor
