// SPDX-License-Identifier: GPL-3.0-or-later
// e^x as 2^k e^r with |r| <= ln 2 / 2 and e^r by its Taylor series to r^13 / 13! (the next
// term is under 1e-17); log x as k ln 2 + log(1 + f) with 1 + f within sqrt 2 of 1, log(1 + f)
// as 2 atanh(s), s = f / (2 + f), by its series to s^25. ln 2 is split in two so that k ln 2's
// leading part is exact. Powers of two are made from their bits, and every coefficient is a
// quotient the compiler rounds once: nothing here is left to a library.
#include "circuit/portable_math.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace peldor::circuit {

namespace {

constexpr double kLn2High = 0x1.62e42fee00000p-1;  // 32 bits: times any exponent, exact
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kInverseLn2 = 0x1.71547652b82fep0;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp0;
constexpr double kRoundingShift = 0x1.8p52;  // x + it - it is x rounded to an integer
constexpr double kExpHighest = 709.782712893384;
constexpr double kExpLowest = -745.1332191019412;
constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
constexpr int kExponentBias = 1023;

// 1 / n! for n from 2 to 13.
constexpr std::array<double, 12> kInverseFactorials = [] {
  std::array<double, 12> c{};
  double factorial = 1;
  for (int n = 2; n <= 13; ++n) {
    factorial *= n;
    c[static_cast<std::size_t>(n - 2)] = 1 / factorial;
  }
  return c;
}();

// 2 / (2n + 1) for n from 1 to 12.
constexpr std::array<double, 12> kAtanhTerms = [] {
  std::array<double, 12> c{};
  for (int n = 1; n <= 12; ++n) c[static_cast<std::size_t>(n - 1)] = 2.0 / (2 * n + 1);
  return c;
}();

// A double's bits and back (the page's library has no std::bit_cast).
std::uint64_t bitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double fromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// 2^n for n a normal number's exponent, from its bits.
double powerOfTwo(int n) {
  return fromBits(static_cast<std::uint64_t>(n + kExponentBias) << 52);
}

}  // namespace

double portableExp(double x) {
  if (x != x) return x;
  if (x > kExpHighest) return std::numeric_limits<double>::infinity();
  if (x < kExpLowest) return 0;
  const double k = (x * kInverseLn2 + kRoundingShift) - kRoundingShift;
  const double r = (x - k * kLn2High) - k * kLn2Low;
  // (e^r - 1 - r) / r^2 by Estrin's scheme: pairs of terms, then pairs of pairs, so that the
  // steps do not wait on one another as a single chain would.
  const auto& c = kInverseFactorials;
  const double r2 = r * r;
  const double r4 = r2 * r2;
  const double low = (c[0] + c[1] * r) + (c[2] + c[3] * r) * r2;
  const double middle = (c[4] + c[5] * r) + (c[6] + c[7] * r) * r2;
  const double high = (c[8] + c[9] * r) + (c[10] + c[11] * r) * r2;
  const double tail = (low + middle * r4) + high * (r4 * r4);
  const double er = 1 + (r + r2 * tail);
  // 2^k in two halves, each a normal number, so that only a subnormal result rounds.
  const int exponent = static_cast<int>(k);
  const int half = exponent / 2;
  return er * powerOfTwo(half) * powerOfTwo(exponent - half);
}

double portableLog(double x) {
  if (!(x > 0))
    return x == 0 ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::quiet_NaN();
  if (x == std::numeric_limits<double>::infinity()) return x;
  int exponent = 0;
  if (x < std::numeric_limits<double>::min()) {  // subnormal: made normal first
    x *= 0x1p54;
    exponent = -54;
  }
  const std::uint64_t bits = bitsOf(x);
  exponent += static_cast<int>(bits >> 52) - kExponentBias;
  double m = fromBits((bits & kFraction) | (std::uint64_t{kExponentBias} << 52));
  if (m > kSqrt2) {
    m *= 0.5;
    ++exponent;
  }
  const double f = m - 1;  // exact: m is within a factor of 2 of 1
  const double s = f / (2 + f);
  const double z = s * s;
  double series = kAtanhTerms.back();
  for (std::size_t i = kAtanhTerms.size() - 1; i-- > 0;) series = series * z + kAtanhTerms[i];
  series *= z;  // (log(1 + f) - 2s) / s
  // log(1 + f) = f - f^2 / 2 + s (f^2 / 2 + series), its large part f exact.
  const double halfSquare = 0.5 * f * f;
  const double k = exponent;
  return k * kLn2High - ((halfSquare - (s * (halfSquare + series) + k * kLn2Low)) - f);
}

}  // namespace peldor::circuit
