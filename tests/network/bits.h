// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for comparing singles bit for bit and for measuring in units of a single's last place.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace peldor::testing {

inline std::uint32_t bitsOf(float v) {
  return std::bit_cast<std::uint32_t>(v);
}
inline float fromBits(std::uint32_t b) {
  return std::bit_cast<float>(b);
}

// "value (0xbits)", for failure messages.
inline std::string describe(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g (0x%08x)", static_cast<double>(v),
                static_cast<unsigned>(bitsOf(v)));
  return text;
}

// Passes when both singles have the same bit pattern; shows the values and the patterns if not.
inline ::testing::AssertionResult sameBits(float actual, float expected) {
  if (bitsOf(actual) == bitsOf(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << describe(actual) << " where " << describe(expected) << " was expected";
}

// The unit in the last place of singles of magnitude |v|.
inline long double ulpOf(long double v) {
  const float a = std::max(static_cast<float>(std::fabs(v)), std::numeric_limits<float>::min());
  return std::ldexp(1.0L, std::ilogb(a) - 23);
}

}  // namespace peldor::testing
