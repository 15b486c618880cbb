// SPDX-License-Identifier: GPL-3.0-or-later
// The searches' own exponential and logarithm: within one unit in the last place of the x87's
// long double expl and logl (eleven bits more precise) over the whole range of doubles, and the
// special values as the C library gives them.
#include "circuit/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace peldor::circuit {
namespace {

// The error of got in units in the last place of the exact value, as a double.
double ulpsFrom(double got, long double exact) {
  const double rounded = static_cast<double>(exact);
  const double unit =
      std::nextafter(std::fabs(rounded), 2 * std::fabs(rounded) + 1) - std::fabs(rounded);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / unit);
}

TEST(PortableMath, IsWithinAUnitInTheLastPlaceOverTheRange) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> wide(-745, 709.7);
  std::uniform_real_distribution<double> search(-40, 40);  // the logs of pF, uH and ohm
  std::uniform_real_distribution<double> small(-1e-3, 1e-3);
  std::uniform_real_distribution<double> binade(-1074, 1024);
  double worstExp = 0;
  double worstLog = 0;
  for (int i = 0; i < 300'000; ++i) {
    const double x = i % 3 == 0 ? wide(random) : i % 3 == 1 ? search(random) : small(random);
    const long double e = std::exp(static_cast<long double>(x));
    if (e >= std::numeric_limits<double>::min())
      worstExp = std::max(worstExp, ulpsFrom(portableExp(x), e));
    // Positive doubles of every binade, and near 1, where log x is small.
    const double y = i % 2 ? std::exp2(binade(random)) : 1 + small(random);
    worstLog = std::max(worstLog, ulpsFrom(portableLog(y), std::log(static_cast<long double>(y))));
  }
  EXPECT_LE(worstExp, 1.0);
  EXPECT_LE(worstLog, 1.0);
}

TEST(PortableMath, GivesTheSpecialValuesAsTheLibraryDoes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(portableExp(0), 1.0);
  EXPECT_EQ(portableExp(-0.0), 1.0);
  EXPECT_EQ(portableExp(710), kInf);
  EXPECT_EQ(portableExp(kInf), kInf);
  EXPECT_EQ(portableExp(-746), 0.0);
  EXPECT_EQ(portableExp(-kInf), 0.0);
  EXPECT_TRUE(std::isnan(portableExp(kNaN)));
  // Subnormal results, to the library's within a unit of the smallest subnormal.
  for (const double x : {-709.5, -720.25, -740.0, -745.0})
    EXPECT_NEAR(portableExp(x), std::exp(x), std::numeric_limits<double>::denorm_min()) << x;
  EXPECT_EQ(portableLog(1), 0.0);
  EXPECT_EQ(portableLog(0), -kInf);
  EXPECT_EQ(portableLog(-0.0), -kInf);
  EXPECT_EQ(portableLog(kInf), kInf);
  EXPECT_TRUE(std::isnan(portableLog(-1)));
  EXPECT_TRUE(std::isnan(portableLog(kNaN)));
  // The subnormals and the extremes, near the library's.
  for (const double y : {std::numeric_limits<double>::denorm_min(), 1e-310,
                         std::numeric_limits<double>::min(), std::numeric_limits<double>::max()})
    EXPECT_NEAR(portableLog(y), std::log(y), 1e-13) << y;
}

}  // namespace
}  // namespace peldor::circuit
