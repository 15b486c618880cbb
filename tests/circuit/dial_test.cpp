// SPDX-License-Identifier: GPL-3.0-or-later
// Dial readings by linear interpolation, worked by hand: linear over a range, a table rising or
// falling, its points and its ends, and no reading off the calibration; and tap numbers.
#include "circuit/dial.h"

#include <gtest/gtest.h>

namespace peldor::circuit {
namespace {

struct ReadingCase {
  const char* name;
  Dial dial;
  double value;
  std::optional<double> reading;
};

const Dial kLinear = linearDial(0, 100, {25, 250});
// A capacitor whose dial reads 0 fully meshed (most pF), unevenly spaced.
const Dial kFalling{{{0, 250}, {50, 100}, {100, 25}}};

const ReadingCase kReadings[] = {
    {"LinearAtItsLeast", kLinear, 25, 0},
    {"LinearAtItsMost", kLinear, 250, 100},
    {"LinearBetween", kLinear, 137.5, 50},  // halfway: (137.5 - 25) / 225
    {"LinearAtARoundingBelowItsLeast", kLinear, 25 * (1 - 1e-12), 0},
    {"LinearBelowItsRange", kLinear, 24, std::nullopt},
    {"LinearAboveItsRange", kLinear, 251, std::nullopt},
    {"TableAtAPoint", kFalling, 100, 50},
    {"TableInItsFirstSegment", kFalling, 175, 25},  // 250 to 100 over 0 to 50
    {"TableInItsLastSegment", kFalling, 40, 90},    // 100 to 25 over 50 to 100: 60 / 75 of 50
    {"TableAtItsEnds", kFalling, 25, 100},
    {"TableOffItsValues", kFalling, 260, std::nullopt},
    {"OnePointOfARangeWithNoWidth", linearDial(3, 7, {100, 100}), 100, 3},
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
  *out << c.name;
}

class DialReadings : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(DialReadings, InterpolateLinearlyBetweenCalibratedPoints) {
  const ReadingCase& c = GetParam();
  const std::optional<double> reading = dialReading(c.dial, c.value);
  ASSERT_EQ(reading.has_value(), c.reading.has_value());
  if (reading) {
    EXPECT_DOUBLE_EQ(*reading, *c.reading);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DialReadings, ::testing::ValuesIn(kReadings),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DialCalibration, ReadingsAndValuesEachRiseOrFallStrictly) {
  EXPECT_EQ(dialProblem({{0, 25}, {100, 250}}), nullptr);
  EXPECT_EQ(dialProblem(kFalling.points), nullptr);
  EXPECT_STREQ(dialProblem({{0, 25}}), "fewer than two points");
  EXPECT_STREQ(dialProblem({{0, 25}, {0, 30}}),
               "the readings are not strictly rising or strictly falling");
  EXPECT_STREQ(dialProblem({{0, 25}, {10, 30}, {20, 28}}),
               "the values are not strictly rising or strictly falling");
}

TEST(TapNumber, CountsFromOneInTheTunersOrder) {
  const std::vector<double> taps{8, 1, 2, 4};  // as the tuner numbers them, not sorted
  EXPECT_EQ(tapNumber(taps, 8), 1);
  EXPECT_EQ(tapNumber(taps, 4), 4);
  EXPECT_EQ(tapNumber(taps, 2 * (1 + 1e-12)), 3);
  EXPECT_EQ(tapNumber(taps, 3), std::nullopt);
}

}  // namespace
}  // namespace peldor::circuit
