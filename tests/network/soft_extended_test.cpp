// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's extended arithmetic at its edges: steps whose exact result is a midpoint of two
// 64-bit values (1 + 2^-64 and its kind), which must go to the even one as the x87 does, and
// log2 where its argument's reduction changes sides (sqrt(2), sqrt(1/2)) and near 1, against
// libquadmath's log2q rounded to a 64-bit significand, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/network/binary128.h"

__extension__ extern "C" __float128 log2q(__float128 x);

namespace peldor::testing {
namespace {

using soft::Bits;

std::string hex(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", v);
  return text;
}

// A sum held exactly in binary128 (up to 113 significant bits).
Binary128 exact(long double a, long double b = 0, long double c = 0) {
  return static_cast<Binary128>(a) + static_cast<Binary128>(b) + static_cast<Binary128>(c);
}

bool sameBits(Binary128 a, long double x87) {
  return soft::bitsOf(a) == soft::bitsOf(static_cast<Binary128>(x87));
}

struct Tie {
  const char* name;
  long double a;
  long double b;
  char step;  // '+', '-' or '*'
  long double expected;
};

// Each exact result lies on the midpoint of two 64-bit neighbours: the binary128 step holds it
// exactly, so the rounding alone decides, to the even neighbour. (A quotient or a square root of
// 64-bit values is never such a midpoint.)
const Tie kTies[] = {
    {"1 + 2^-64 goes down to 1", 1, 0x1p-64L, '+', 1},
    {"1 + 3 2^-64 goes up to 1 + 2^-62", 1, 0x3p-64L, '+', 1 + 0x1p-62L},
    {"(1 + 2^-63) + 2^-64 goes up to 1 + 2^-62", 1 + 0x1p-63L, 0x1p-64L, '+', 1 + 0x1p-62L},
    {"-1 - 2^-64 goes to -1", -1, 0x1p-64L, '-', -1},
    {"2 - 2^-64 stays 2 - 2^-64", 2, 0x1p-64L, '-', 2 - 0x1p-64L},
    {"1 - 2^-65 goes up to 1", 1, 0x1p-65L, '-', 1},
    {"(1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 goes down", 1 + 0x1p-32L, 1 + 0x1p-32L, '*', 1 + 0x1p-31L},
    {"(1 + 3 2^-32)(1 + 2^-32) = 1 + 2^-30 + 3 2^-64 goes up", 1 + 0x3p-32L, 1 + 0x1p-32L, '*',
     1 + 0x1p-30L + 0x1p-62L},
};

long double x87Step(long double a, long double b, char step) {
  if (step == '+') return a + b;
  if (step == '-') return a - b;
  return a * b;
}

TEST(SoftExtended, ExactTiesGoToTheEvenNeighbourAsTheX87s) {
  using Ext = WebArithmetic::Ext;
  for (const Tie& tie : kTies) {
    SCOPED_TRACE(tie.name);
    const long double x87 = x87Step(tie.a, tie.b, tie.step);
    ASSERT_EQ(hex(x87), hex(tie.expected)) << "the x87 itself";
    const Ext a = Ext::exactly(static_cast<Binary128>(tie.a));
    const Ext b = Ext::exactly(static_cast<Binary128>(tie.b));
    const Ext web = tie.step == '+' ? a + b : tie.step == '-' ? a - b : a * b;
    EXPECT_TRUE(sameBits(web.v, x87))
        << "web " << hex(static_cast<long double>(web.v)) << ", x87 " << hex(x87);
  }
}

TEST(SoftExtended, RoundsAMidpointHeldExactlyToEven) {
  // 1 + 2^-64 and 1 + 3 2^-64 are binary128 values with 65 significant bits: the midpoints.
  EXPECT_EQ(hex(static_cast<long double>(soft::roundToExtended(exact(1, 0x1p-64L)))), hex(1));
  EXPECT_EQ(hex(static_cast<long double>(soft::roundToExtended(exact(1, 0x3p-64L)))),
            hex(1 + 0x1p-62L));
  // A hair past the midpoint goes up, a hair short of it down.
  EXPECT_EQ(hex(static_cast<long double>(soft::roundToExtended(exact(1, 0x1p-64L, 0x1p-100L)))),
            hex(1 + 0x1p-63L));
  EXPECT_EQ(hex(static_cast<long double>(soft::roundToExtended(exact(1, 0x1p-64L, -0x1p-100L)))),
            hex(1));
}

// log2 of the 64-bit values k units from `centre`, at several binary exponents, against log2q
// rounded once to a 64-bit significand.
int log2Differences(long double centre, int units, const char* where) {
  int differing = 0;
  for (int exponent : {-1000, -64, -1, 0, 1, 63, 1000}) {
    long double a = std::ldexp(centre, exponent);
    for (int k = 0; k < units; ++k) a = std::nextafter(a, 0.0L);
    for (int k = -units; k <= units; ++k, a = std::nextafter(a, INFINITY)) {
      const auto a128 = static_cast<Binary128>(a);
      const Binary128 web = soft::log2Extended(a128);
      const Binary128 reference = soft::roundToExtended(log2q(a128));
      if (soft::bitsOf(web) == soft::bitsOf(reference)) continue;
      if (++differing <= 3)
        ADD_FAILURE() << "log2 of " << hex(a) << " (" << where << "): web "
                      << hex(static_cast<long double>(web)) << ", log2q "
                      << hex(static_cast<long double>(reference));
    }
  }
  return differing;
}

TEST(SoftExtended, Log2IsLibquadmathsRoundedWhereItsReductionChangesSides) {
  constexpr int kUnits = 3000;
  EXPECT_EQ(log2Differences(std::sqrt(2.0L), kUnits, "near sqrt(2)"), 0);
  EXPECT_EQ(log2Differences(std::sqrt(0.5L), kUnits, "near sqrt(1/2)"), 0);
  EXPECT_EQ(log2Differences(1.0L, kUnits, "near 1"), 0);
}

}  // namespace
}  // namespace peldor::testing
