// SPDX-License-Identifier: GPL-3.0-or-later
// Each step of the web build's extended arithmetic (+, -, *, /, square root on binary128) against
// the x87's, where the binary128 result lands exactly on the midpoint of two extended values
// while the exact result lies a little above or below it: a rounding of the binary128 result
// alone would go to even there, and the x87, which rounds the exact result once, goes to the
// side the exact result lies on. The cases are built from integer significands, so that each
// lies within 2^-113 of a midpoint, relatively.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "tests/network/binary128.h"

namespace peldor::testing {
namespace {

using Ext = WebArithmetic::Ext;
using soft::Bits;

struct Step {
  const char* name;
  long double (*x87)(long double, long double);
  Ext (*web)(Ext, Ext);
  Binary128 (*binary128)(Binary128, Binary128);  // the unrounded binary128 step
};

const Step kAdd{"sum", [](long double a, long double b) { return a + b; },
                [](Ext a, Ext b) { return a + b; }, [](Binary128 a, Binary128 b) { return a + b; }};
const Step kSubtract{"difference", [](long double a, long double b) { return a - b; },
                     [](Ext a, Ext b) { return a - b; },
                     [](Binary128 a, Binary128 b) { return a - b; }};
const Step kMultiply{"product", [](long double a, long double b) { return a * b; },
                     [](Ext a, Ext b) { return a * b; },
                     [](Binary128 a, Binary128 b) { return a * b; }};
const Step kDivide{"quotient", [](long double a, long double b) { return a / b; },
                   [](Ext a, Ext b) { return a / b; },
                   [](Binary128 a, Binary128 b) { return a / b; }};
const Step kSquareRoot{"square root", [](long double a, long double) { return sqrtl(a); },
                       [](Ext a, Ext) { return WebArithmetic::sqrt(a); },
                       [](Binary128 a, Binary128) { return sqrtf128(a); }};

bool onExtendedMidpoint(Binary128 v) {
  return (soft::bitsOf(v) & soft::kDropped) == soft::kHalf;
}

// Runs the step on a and b both ways: the binary128 result must be on a midpoint (else the case
// tells nothing), and the web build's rounding must give the x87's value.
void expectX87Rounding(const Step& step, long double a, long double b) {
  const auto a128 = static_cast<Binary128>(a);
  const auto b128 = static_cast<Binary128>(b);
  ASSERT_TRUE(onExtendedMidpoint(step.binary128(a128, b128)))
      << step.name << " of " << std::hexfloat << a << " and " << b;
  const long double x87 = step.x87(a, b);
  const Ext web = step.web(Ext::of(a128), Ext::of(b128));
  EXPECT_TRUE(soft::bitsOf(static_cast<Binary128>(x87)) == soft::bitsOf(web.v))
      << step.name << " of " << std::hexfloat << a << " and " << b << ": x87 " << x87 << ", web "
      << static_cast<long double>(web.v);
}

struct Case {
  const char* name;
  const Step& step;
  long double a;
  long double b;
};

constexpr long double kLargest = std::numeric_limits<long double>::max();

// Each lies off a midpoint whose even neighbour is on the other side of the exact result.
const Case kCases[] = {
    {"above, up to the odd neighbour", kAdd, 1, 0x1p-64L + 0x3p-127L},
    {"below, down to the odd neighbour", kAdd, 1 + 0x1p-63L, 0x1p-64L - 0x3p-127L},
    {"negative, above in magnitude", kAdd, -1, -0x1p-64L - 0x3p-127L},
    {"just below 2", kSubtract, 2, 0x1p-64L + 0x3p-127L},
    {"negative operand", kSubtract, 1, -0x1p-64L - 0x3p-127L},
    {"just below the overflow", kAdd, kLargest, 0x1p16319L - 0x3p16255L},
    {"below", kMultiply, 1 + 0x1p-62L, 1 - 0x1p-64L},
    {"negative, below in magnitude", kMultiply, -1 - 0x1p-62L, 1 - 0x1p-64L},
    {"above", kDivide, 1, 1 - 0x1p-64L},
    {"negative, above in magnitude", kDivide, 1, -1 + 0x1p-64L},
    {"below", kSquareRoot, 1 + 0x3p-63L, 0},
    {"below, small", kSquareRoot, 0x1p-16000L + 0x3p-16063L, 0},
};

TEST(ExtendedSteps, BuiltNearMidpointsRoundAsTheX87) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    expectX87Rounding(c.step, c.a, c.b);
  }
}

// The draws for the random near midpoints: 64-bit significands, small odd tails of either sign
// (the exact result's offset from the midpoint, in the low units of the product or quotient the
// case is built from), exponents.
class NearMidpoints {
 public:
  explicit NearMidpoints(std::uint64_t seed) : random_(seed) {}

  std::uint64_t significand() { return random_() | std::uint64_t{1} << 63; }
  std::int64_t tail(int bits) {
    const auto magnitude = static_cast<std::int64_t>(random_() >> (64 - bits)) | 1;
    return (random_() & 1) != 0 ? magnitude : -magnitude;
  }
  int exponent(int limit) { return std::uniform_int_distribution<int>(-limit, limit)(random_); }
  bool coin() { return (random_() & 1) != 0; }

 private:
  std::mt19937_64 random_;
};

constexpr int kRandomCases = 20'000;

long double scaled(Bits significand, int exponent) {
  return std::ldexp(static_cast<long double>(significand), exponent);
}

// x^-1 modulo 2^128 for an odd x, by Newton's iteration (each step doubles the correct bits).
Bits inverse(Bits x) {
  Bits inv = x;  // right modulo 8
  for (int i = 0; i < 6; ++i) inv *= 2 - x * inv;
  return inv;
}

// A 64-bit a and a value 2^-64 + tail 2^-127 (a 64-bit significand), whose sum or difference
// lies off the midpoint between a and its neighbour by the tail.
TEST(ExtendedSteps, SumsNearMidpointsRoundAsTheX87) {
  NearMidpoints source(1);
  for (int i = 0; i < kRandomCases; ++i) {
    const int exponent = source.exponent(16000);
    const long double a = scaled(source.significand(), exponent - 63);
    const long double b =
        scaled(static_cast<Bits>((std::int64_t{1} << 62) + source.tail(12)), exponent - 126);
    const long double sign = source.coin() ? 1 : -1;
    if (source.coin())
      expectX87Rounding(kAdd, sign * b, sign * a);
    else
      expectX87Rounding(kSubtract, sign * a, -sign * b);
  }
}

// 64-bit A and B with A B = 2^64 H + 2^63 + tail: B = (2^63 + tail) / A modulo 2^64, kept when
// it has 64 bits and the product 128, so that its rounding drops just the low 64.
TEST(ExtendedSteps, ProductsNearMidpointsRoundAsTheX87) {
  NearMidpoints source(2);
  for (int found = 0; found < kRandomCases;) {
    const Bits a = source.significand() | 1;
    const Bits low = (Bits{1} << 63) + static_cast<Bits>(source.tail(12));
    const Bits b = (low * inverse(a)) & ((Bits{1} << 64) - 1);
    if (b >> 63 == 0 || (a * b) >> 127 == 0) continue;
    ++found;
    const long double sign = source.coin() ? 1 : -1;
    expectX87Rounding(kMultiply, sign * scaled(a, source.exponent(8000) - 63),
                      scaled(b, source.exponent(8000) - 63));
  }
}

// An odd B of 63 bits and an odd tail r: Q = -r / B modulo 2^65 is odd, and where it has 65
// bits, A = (Q B + r) / 2^65 is whole, so A / B = Q / 2^65 + r / (2^65 B), off the midpoint
// Q / 2^65 by the tail.
TEST(ExtendedSteps, QuotientsNearMidpointsRoundAsTheX87) {
  NearMidpoints source(3);
  constexpr Bits kModulus = Bits{1} << 65;
  for (int found = 0; found < kRandomCases;) {
    const Bits b = source.significand() >> 1 | 1;
    const auto r = static_cast<Bits>(source.tail(10));
    const Bits q = (-r * inverse(b)) & (kModulus - 1);
    if (q >> 64 == 0) continue;
    ++found;
    const Bits a = (q * b + r) >> 65;
    const int exponent = source.exponent(8000);
    const long double sign = source.coin() ? 1 : -1;
    expectX87Rounding(kDivide, sign * scaled(a, exponent),
                      scaled(b, exponent - source.exponent(8000)));
  }
}

// x with x^2 = c modulo 2^65, for c = 1 modulo 8, lifted a bit at a time.
Bits rootModulo65(Bits c) {
  Bits x = 1;
  for (int k = 3; k < 65; ++k) {
    const Bits mask = (Bits{1} << (k + 1)) - 1;
    if (((x * x - c) & mask) != 0) x += Bits{1} << (k - 1);
  }
  return x & ((Bits{1} << 65) - 1);
}

// R = 2^64 + R0 of 65 bits with R0^2 = -r modulo 2^65 (r = 7 modulo 8, either sign): then
// A = (R^2 + r) / 2^65 = 2^63 + R0 + (R0^2 + r) / 2^65 is whole, and sqrt(A 2^-65) lies off
// the midpoint R 2^-65 by about r 2^-131 / R.
TEST(ExtendedSteps, SquareRootsNearMidpointsRoundAsTheX87) {
  NearMidpoints source(4);
  constexpr Bits kModulus = Bits{1} << 65;
  for (int found = 0; found < kRandomCases;) {
    const std::int64_t tail = source.tail(12);
    if ((tail & 7) != 7) continue;
    const auto r = static_cast<Bits>(tail);
    Bits root = rootModulo65(-r & (kModulus - 1));
    if (source.coin()) root = kModulus - root;  // the other root, -R0
    root &= (Bits{1} << 64) - 1;                // and R0 + 2^64 is as good: the one below 2^64
    const Bits a = (Bits{1} << 63) + root + ((root * root + r) >> 65);
    if (a >> 64 != 0) continue;
    ++found;
    expectX87Rounding(kSquareRoot, scaled(a, 2 * source.exponent(8000) - 65), 0);
  }
}

}  // namespace
}  // namespace peldor::testing
