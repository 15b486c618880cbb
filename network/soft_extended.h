// SPDX-License-Identifier: GPL-3.0-or-later
// The 80-bit extended format's arithmetic carried out in a binary128 type (the long double of
// WebAssembly, or __float128 on x86-64 for the checks): each operation rounded once to a 64-bit
// significand as the x87 rounds it, and x^2 = exp2(2 log2 |x|) with the roundings the x87
// program makes, each rounded quantity evaluated with about 45 guard bits and rounded once.
#pragma once

#include <cstdint>
#include <cstring>

namespace peldor::soft {

__extension__ typedef unsigned __int128 Bits;  // a binary128 value's bits

inline constexpr int kBias = 16383;
inline constexpr int kFractionBits = 112;
inline constexpr int kDroppedBits = 113 - 64;  // binary128 significand bits beyond the extended's
inline constexpr Bits kFractionMask = (Bits{1} << kFractionBits) - 1;

template <class T>
Bits bitsOf(T v) {
  static_assert(sizeof(T) == sizeof(Bits), "a binary128 type");
  Bits b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

template <class T>
T fromBits(Bits b) {
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

template <class T>
int biasedExponent(T v) {
  return static_cast<int>((bitsOf(v) >> kFractionBits) & 0x7FFF);
}

// v with its binary exponent replaced: v must be normal, the new exponent within range.
template <class T>
T withExponent(T v, int exponent) {
  const Bits sign = bitsOf(v) & (Bits{1} << 127);
  return fromBits<T>(sign | (static_cast<Bits>(exponent + kBias) << kFractionBits) |
                     (bitsOf(v) & kFractionMask));
}

inline constexpr Bits kDropped = (Bits{1} << kDroppedBits) - 1;
inline constexpr Bits kHalf = Bits{1} << (kDroppedBits - 1);  // the dropped bits of a midpoint

// Rounds to the nearest value with a 64-bit significand, ties to even. A carry out of the
// significand steps the exponent, and out of the largest finite value gives the infinity. On a
// binary128 subnormal the dropped bits are those below 2^-16445, the x87's least denormal.
template <class T>
T roundToExtended(T v) {
  if (biasedExponent(v) == 0x7FFF) return v;
  Bits b = bitsOf(v);
  const Bits rest = b & kDropped;
  b &= ~kDropped;
  if (rest > kHalf || (rest == kHalf && ((b >> kDroppedBits) & 1) != 0))
    b += Bits{1} << kDroppedBits;
  return fromBits<T>(b);
}

// The x87 rounds the exact result x of a step once; a binary128 step gives v, x rounded to 113
// bits, and rounding v again to 64 bits gives x's own rounding except where v is exactly the
// midpoint of two 64-bit neighbours. For a midpoint has 65 significant bits, so it is a binary128
// value, and rounding is monotone: v lies between the same two midpoints as x, or on one. There
// x lies above, on or below the midpoint as the error x - v is positive, zero or negative, and one
// unit of v's bits towards the error (its dropped bits are 1000...0, so no carry) puts v on x's
// side before the rounding. `error` need only have the sign of x - v; it is not read elsewhere.
template <class T>
T roundToExtended(T v, T error) {
  const Bits b = bitsOf(v);
  const bool onMidpoint = (b & kDropped) == kHalf && error != 0;
  const Bits towardsError = (error > 0) == (v > 0) ? Bits{1} : ~Bits{0};
  return roundToExtended(fromBits<T>(onMidpoint ? b + towardsError : b));
}

// Knuth's TwoSum: the exact a + b - s for s = a + b rounded to nearest, whatever the order and
// magnitudes of a and b, subnormals included, as long as nothing overflows.
template <class T>
T sumError(T a, T b, T s) {
  const T bRounded = s - a;
  const T aRounded = s - bRounded;
  return (a - aRounded) + (b - bRounded);
}

// x with all but its leading 33 significant bits cleared: for an x of at most 65 significant
// bits, x minus this part has at most 32.
template <class T>
T leadingPart(T x) {
  constexpr Bits kTrailing = (Bits{1} << (kFractionBits - 32)) - 1;
  return fromBits<T>(bitsOf(x) & ~kTrailing);
}

// c - x y exactly (Dekker's product with the split above), where x and y have at most 65
// significant bits and c lies within 2^-100 of x y, relatively, and is a whole multiple of
// u = ulp65(x) ulp65(y); ulp65 is the unit of a value's 65th significant bit. Each partial
// product has at most 66 significant bits, so it is exact, and a whole multiple of u; so is
// every partial difference, which stays below 2^100 u (|c - x y| below 2^31 u and the three
// cross terms below 2^98 u each), and so exact. The step results below meet this: c is a
// product rounded to 113 bits, or a 64-bit dividend or radicand. Elsewhere (a quotient or root
// of more than 65 bits) the value is not exact, but only a midpoint reads it. All partials are
// multiples of u, which is representable (subnormal or not) for |x y| above 2^-16360.
template <class T>
T residual(T c, T x, T y) {
  const T xHigh = leadingPart(x);
  const T xLow = x - xHigh;
  const T yHigh = leadingPart(y);
  const T yLow = y - yHigh;
  return (((c - xHigh * yHigh) - xHigh * yLow) - xLow * yHigh) - xLow * yLow;
}

// The steps on values with 64-bit significands, each the x87's single rounding of the exact
// result for operands and results from 2^-16300 up to the overflow (the infinity as the x87
// gives it, and the error terms unread). Sums are exact at any magnitude.
template <class T>
T roundedSum(T a, T b) {
  const T s = a + b;
  return roundToExtended(s, sumError(a, b, s));
}

template <class T>
T roundedProduct(T a, T b) {
  const T p = a * b;
  return roundToExtended(p, -residual(p, a, b));
}

// a / b - q has the sign of (a - q b) / b.
template <class T>
T roundedQuotient(T a, T b) {
  const T q = a / b;
  const T remainder = residual(a, q, b);
  return roundToExtended(q, b < 0 ? -remainder : remainder);
}

// The square root from r, the binary128 type's correctly rounded square root of a: sqrt(a) - r
// has the sign of a - r^2.
template <class T>
T roundedSquareRoot(T a, T r) {
  return roundToExtended(r, residual(a, r, r));
}

// A value of the extended format held in T: every operation is rounded once to a 64-bit
// significand, so that a formula's steps round as the x87's do and the store to single rounds
// only once more.
template <class T>
struct Extended {
  T v;

  Extended() = default;
  explicit Extended(float f) : v(f) {}
  explicit operator float() const { return static_cast<float>(v); }

  static Extended of(T value) {
    Extended e;
    e.v = roundToExtended(value);
    return e;
  }
  static Extended exactly(T value) {  // a value that has a 64-bit significand already
    Extended e;
    e.v = value;
    return e;
  }
  friend Extended operator+(Extended a, Extended b) { return exactly(roundedSum(a.v, b.v)); }
  friend Extended operator-(Extended a, Extended b) { return exactly(roundedSum(a.v, -b.v)); }
  friend Extended operator*(Extended a, Extended b) { return exactly(roundedProduct(a.v, b.v)); }
  friend Extended operator/(Extended a, Extended b) { return exactly(roundedQuotient(a.v, b.v)); }
  // The square root of a from `root`, the binary128 type's correctly rounded one.
  static Extended squareRoot(Extended a, T root) { return exactly(roundedSquareRoot(a.v, root)); }
};

// A constant held as the sum of three doubles, rounded once to the binary128 type.
template <class T>
T constant(double high, double middle, double low) {
  return static_cast<T>(high) + (static_cast<T>(middle) + static_cast<T>(low));
}

template <class T>
T log2e() {
  return constant<T>(0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56, -0x1.60bb8a5442ab9p-110);
}
template <class T>
T ln2() {
  return constant<T>(0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56, 0x1.7b57a079a1934p-111);
}

// log2 of a positive, finite, normal a, rounded to a 64-bit significand. a = m 2^e with m in
// [sqrt(1/2), sqrt(2)), so that a result near 0 keeps its relative accuracy; ln m comes from the
// series 2 artanh((m - 1) / (m + 1)), whose argument is at most 0.172.
template <class T>
T log2Extended(T a) {
  int e = biasedExponent(a) - kBias;
  T m = withExponent(a, 0);
  if (m > constant<T>(0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54, 0x1.57d3e3adec175p-108)) {
    m = withExponent(a, -1);
    ++e;
  }
  if (m == 1) return static_cast<T>(e);
  const T s = (m - 1) / (m + 1);
  const T w = s * s;
  constexpr int kTerms = 24;  // w^24 / 49 < 2^-125
  T series = 1 / static_cast<T>(2 * kTerms + 1);
  for (int k = kTerms - 1; k >= 0; --k) series = series * w + 1 / static_cast<T>(2 * k + 1);
  const T log2m = (2 * s * series) * log2e<T>();
  return roundToExtended(static_cast<T>(e) + log2m);
}

// 2^y for a finite y with a 64-bit significand, as the C library's exp2l forms it on the x87:
// 2^n (1 + (2^f - 1)) with n the nearest integer and |f| <= 1/2 (exact), where 2^f - 1 is
// rounded to a 64-bit significand (the x87's f2xm1) and so is the sum with 1. 2^f - 1 is
// e^t - 1 by its Taylor series, t = f ln 2.
template <class T>
T exp2Extended(T y) {
  if (y > 16384) return fromBits<T>(Bits{0x7FFF} << kFractionBits);  // the infinity
  if (y < -16500) return 0;
  auto n = static_cast<std::int32_t>(y);  // y < 2^15 in magnitude: its integer part is exact
  T f = y - static_cast<T>(n);
  if (f > static_cast<T>(0.5)) {
    ++n;
    f -= 1;
  } else if (f < static_cast<T>(-0.5)) {
    --n;
    f += 1;
  } else if ((f == static_cast<T>(0.5) || f == static_cast<T>(-0.5)) && n % 2 != 0) {
    n += f > 0 ? 1 : -1;  // a tie goes to the even integer, as rint gives it
    f = -f;
  }
  T power = 1;
  if (f != 0) {
    const T t = f * ln2<T>();
    constexpr int kTerms = 27;  // 0.35^28 / 28! < 2^-140
    T minusOne = 0;
    for (int k = kTerms; k >= 1; --k) minusOne = t / static_cast<T>(k) * (1 + minusOne);
    power = roundedSum(static_cast<T>(1), roundToExtended(minusOne));
  }
  // Scale by 2^n in steps that stay within the exponent range.
  while (n > 8000) {
    power *= withExponent(static_cast<T>(1), 8000);
    n -= 8000;
  }
  while (n < -8000) {
    power *= withExponent(static_cast<T>(1), -8000);
    n += 8000;
  }
  return power * withExponent(static_cast<T>(1), n);
}

// x^2 = 2^(2 log2 |x|), from x rounded to the extended format as the native program holds it.
template <class T>
T square(T x) {
  T a = roundToExtended(x < 0 ? -x : x);
  if (a == 0) return 0;
  if (biasedExponent(a) == 0x7FFF) return a;  // an infinity stays; NaN stays NaN
  if (biasedExponent(a) == 0) return 0;  // below the binary128 normal range: far below any figure
  return exp2Extended(2 * log2Extended(a));
}

}  // namespace peldor::soft
