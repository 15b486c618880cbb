// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's x^2 against the x87's: on singles of every exponent, on the sums and
// differences with 50 ohms that the reflection takes the square of, and on powers of two and
// their neighbours, a million inputs in the long sweeps. The x87's log2 is not correctly rounded
// (its last bit differs between processors), and x^2 = 2^(2 log2 |x|) carries an error of one unit
// of log2 |x| into the result, so the two may differ by that much and no more; the share of equal
// results is recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "network/formulas.h"
#include "tests/network/binary128.h"
#include "tests/network/sweep_inputs.h"

namespace peldor::testing {
namespace {

// Compares the two squares; counts and shows the first few that differ.
struct Comparison {
  long compared = 0;
  long equal = 0;
  long beyondBound = 0;

  void check(long double x) {
    ++compared;
    const long double native = square(x);
    const auto web = static_cast<long double>(soft::square(static_cast<Binary128>(x)));
    if (native == web || (std::isnan(native) && std::isnan(web))) {
      ++equal;
      return;
    }
    // One unit of log2 |x| doubled and carried through exp2, and a unit of each rounding after.
    const long double log2Unit = std::ldexp(1.0L, std::max(std::ilogb(log2l(fabsl(x))), -64) - 63);
    const long double bound = (2 * log2Unit * 0.6931471805599453L + 0x1p-62L) * fabsl(native);
    if (fabsl(native - web) <= bound) return;
    if (++beyondBound <= 5)
      ADD_FAILURE() << "x^2 of " << std::hexfloat << x << ": x87 " << native << ", web " << web;
  }

  void record() const {
    ::testing::Test::RecordProperty("equal_per_million",
                                    std::to_string(equal * 1'000'000 / compared));
  }
};

TEST(ExtendedSquare, StaysWithinTheX87sOwnErrorOnSweptInputs) {
  Comparison c;
  SingleSource singles(20261223, -126, 127);
  SingleSource figures(7, -20, 20);  // the magnitudes of reactances and resistances
  const int rounds = sweepInputs(1'000'000) / 4;
  for (int i = 0; i < rounds; ++i) {
    c.check(singles.next());
    const float r = figures.next();
    c.check(static_cast<long double>(r));
    c.check(static_cast<long double>(r) - 50.0L);
    c.check(static_cast<long double>(r) + 50.0L);
  }
  EXPECT_EQ(c.compared, 4 * rounds);
  EXPECT_EQ(c.beyondBound, 0);
  c.record();
}

TEST(ExtendedSquare, StaysWithinItOnPowersOfTwoTheirNeighboursAndSpecialValues) {
  Comparison c;
  for (int e = -149; e <= 127; ++e) {
    const long double p = std::ldexp(1.0L, e);
    for (long double x : {p, std::nextafter(p, 0.0L), std::nextafter(p, 4 * p),
                          static_cast<long double>(std::nextafter(static_cast<float>(p), 0.0f))})
      c.check(x);
  }
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  for (long double x : {0.0L, -0.0L, inf, -inf, std::numeric_limits<long double>::quiet_NaN(), 1.0L,
                        -1.0L, 3.0L, 50.0L, 0.1L, std::numeric_limits<long double>::max()})
    c.check(x);
  EXPECT_EQ(c.beyondBound, 0);
}

}  // namespace
}  // namespace peldor::testing
