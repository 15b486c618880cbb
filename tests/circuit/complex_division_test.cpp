// SPDX-License-Identifier: GPL-3.0-or-later
// The inline complex division gives the runtime's quotient (the library's z / w) bit for bit:
// over the working range and beyond it, with zero parts, parts of equal size, and the divisors
// and infinities whose quotient the runtime recovers from NaN.
#include "circuit/complex_division.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace peldor::circuit {
namespace {

// Equal bits, or NaN in the same parts (a NaN's sign and payload are nobody's figure).
bool sameBits(double a, double b) {
  return std::isnan(a) ? std::isnan(b)
                       : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expectRuntimeQuotient(Complex z, Complex w) {
  const Complex ours = quotient(z, w);
  const Complex runtime = z / w;
  EXPECT_TRUE(sameBits(ours.real(), runtime.real()) && sameBits(ours.imag(), runtime.imag()))
      << std::hexfloat << z << " / " << w << ": " << ours << ", the runtime's " << runtime;
}

TEST(ComplexDivision, IsTheRuntimesQuotientOverTheWorkingRangeAndBeyond) {
  std::mt19937_64 random(20);
  std::uniform_real_distribution<double> decade(-60, 60);  // the range 1e-30..1e30 and more
  std::uniform_int_distribution<int> shape(0, 15);
  const auto part = [&](int kind) {
    const double magnitude = std::pow(10.0, decade(random));
    const double sign = random() % 2 ? 1 : -1;
    return kind == 0 ? 0.0 * sign : sign * magnitude;
  };
  for (int i = 0; i < 200'000; ++i) {
    const int form = shape(random);
    // About one part in sixteen is zero; one divisor in sixteen has parts of equal size.
    const Complex z{part(form & 1 ? 1 : shape(random)), part(shape(random))};
    const double c = part(shape(random));
    const double d = form == 15 ? std::copysign(c, part(1)) : part(shape(random));
    if (c == 0 && d == 0) continue;
    expectRuntimeQuotient(z, {c, d});
    if (HasFailure()) return;
  }
}

TEST(ComplexDivision, HandsWhatComesOutNaNToTheRuntime) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Complex cases[][2] = {
      {{1, 2}, {0, 0}},       {{0, 0}, {0, 0}},    {{kInf, 1}, {1, 1}},
      {{kInf, kInf}, {2, 3}}, {{1, 1}, {kInf, 1}}, {{1, 2}, {kInf, kInf}},
      {{kNaN, 1}, {1, 2}},    {{1, 2}, {kNaN, 0}}, {{-3, 0}, {0, -0.0}},
  };
  for (const auto& [z, w] : cases) expectRuntimeQuotient(z, w);
}

}  // namespace
}  // namespace peldor::circuit
