// SPDX-License-Identifier: GPL-3.0-or-later
// Unit phasors from degrees: the quarter turns exact, with no stray parts, and every other angle
// within a unit in the last place or so of the x87's long double cosine and sine.
#include "loads/phasor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace peldor::loads {
namespace {

TEST(UnitPhasor, IsExactAtTheQuarterTurns) {
  const struct {
    double degrees;
    double re;
    double im;
  } cases[] = {{0, 1, 0},    {90, 0, 1},    {180, -1, 0}, {270, 0, -1}, {360, 1, 0},
               {-90, 0, -1}, {-180, -1, 0}, {-270, 0, 1}, {450, 0, 1},  {-540, -1, 0}};
  for (const auto& c : cases) {
    const std::complex<double> p = unitPhasor(c.degrees);
    EXPECT_EQ(p.real(), c.re) << c.degrees;
    EXPECT_EQ(p.imag(), c.im) << c.degrees;
    EXPECT_FALSE(std::signbit(p.real()) && p.real() == 0) << c.degrees;
    EXPECT_FALSE(std::signbit(p.imag()) && p.imag() == 0) << c.degrees;
  }
}

TEST(UnitPhasor, IsTheCosineAndSineToTheLastBits) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> angle(-720, 720);
  for (int i = 0; i < 200'000; ++i) {
    // Whole and half degrees too, as an SWR circle's loads have them.
    const double degrees = i % 4 == 0 ? std::round(2 * angle(random)) / 2 : angle(random);
    const long double radians = std::fmod(static_cast<long double>(degrees), 360.0L) *
                                (std::numbers::pi_v<long double> / 180);
    const std::complex<double> p = unitPhasor(degrees);
    ASSERT_NEAR(p.real(), static_cast<double>(std::cos(radians)), 2.3e-16) << degrees;
    ASSERT_NEAR(p.imag(), static_cast<double>(std::sin(radians)), 2.3e-16) << degrees;
  }
  EXPECT_TRUE(std::isnan(unitPhasor(INFINITY).real()));
}

}  // namespace
}  // namespace peldor::loads
