// SPDX-License-Identifier: GPL-3.0-or-later
// The most power within the ratings, against a bisection on the power itself: analysed again
// at the power found, the binding part sits on its rating and no other part is over its own.
#include "circuit/power_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "circuit/analysis.h"

namespace peldor::circuit {
namespace {

bool withinRatings(const Analysis& a, const PartRatings& r) {
  return a.c1.vPeakV <= r.vMaxPeakV && a.c2.vPeakV <= r.vMaxPeakV && a.l.iRmsA <= r.iMaxRmsA;
}

// The highest power, on a logarithmic bisection, at which every part is within its rating.
double bisectedPower(const Network& network, Conditions conditions, const PartRatings& ratings) {
  double low = 1e-6;
  double high = 1e9;
  for (int step = 0; step < 200; ++step) {
    conditions.powerW = std::sqrt(low * high);
    (withinRatings(analyse(network, conditions), ratings) ? low : high) = conditions.powerW;
  }
  return low;
}

TEST(MaxPower, MeetsTheBindingRatingAndAgreesWithABisection) {
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto logUniform = [&](double low, double high) {
    return low * std::pow(high / low, unit(random));
  };
  int bound[4] = {};
  for (int trial = 0; trial < 2000; ++trial) {
    const Network network{logUniform(10, 1000), logUniform(10, 1000), logUniform(0.2, 30)};
    Conditions conditions;
    conditions.frequencyMhz = logUniform(1.8, 54);
    conditions.loadOhm = {logUniform(2, 3000), logUniform(1, 2000) * (unit(random) < 0.5 ? -1 : 1)};
    conditions.q = {logUniform(50, 400), logUniform(300, 5000)};
    conditions.powerW = logUniform(1, 2000);
    const PartRatings ratings{logUniform(300, 10000), logUniform(0.5, 30)};
    const Analysis at = analyse(network, conditions);
    const PowerLimit limit = maxPower(at, ratings);
    ASSERT_NE(limit.part, LimitingPart::None);
    ++bound[static_cast<int>(limit.part)];

    conditions.powerW = limit.powerW;
    const Analysis atLimit = analyse(network, conditions);
    const double figure = limit.part == LimitingPart::C1   ? atLimit.c1.vPeakV
                          : limit.part == LimitingPart::C2 ? atLimit.c2.vPeakV
                                                           : atLimit.l.iRmsA;
    const double rating = limit.part == LimitingPart::Coil ? ratings.iMaxRmsA : ratings.vMaxPeakV;
    EXPECT_NEAR(figure / rating, 1, 1e-12) << trial;
    PartRatings slack = ratings;
    slack.vMaxPeakV *= 1 + 1e-12;
    slack.iMaxRmsA *= 1 + 1e-12;
    EXPECT_TRUE(withinRatings(atLimit, slack)) << trial;
    EXPECT_NEAR(limit.powerW / bisectedPower(network, conditions, ratings), 1, 1e-9) << trial;
  }
  // Each rating binds somewhere in the sample, so each branch of the choice is exercised.
  EXPECT_GT(bound[static_cast<int>(LimitingPart::C1)], 0);
  EXPECT_GT(bound[static_cast<int>(LimitingPart::C2)], 0);
  EXPECT_GT(bound[static_cast<int>(LimitingPart::Coil)], 0);
}

TEST(MaxPower, NoRatingNoLimitAndNoPowerNoFigure) {
  Conditions conditions;
  conditions.frequencyMhz = 7;
  conditions.loadOhm = {50, 0};
  const Network network{100, 100, 2};
  EXPECT_EQ(maxPower(analyse(network, conditions), {}).powerW, INFINITY);
  EXPECT_EQ(maxPower(analyse(network, conditions), {}).part, LimitingPart::None);

  conditions.loadOhm = {0, 50};  // a pure reactance into a lossless network takes no power
  conditions.q = {kLossless, kLossless};
  const PowerLimit none = maxPower(analyse(network, conditions), {3000, 10});
  EXPECT_EQ(none.powerW, 0);
  EXPECT_EQ(none.part, LimitingPart::None);
}

}  // namespace
}  // namespace peldor::circuit
