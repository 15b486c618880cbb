// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's arithmetic on x86-64: binary128 steps on __float128 (glibc's correctly rounded
// sqrtf128) with the extended x^2, for the differential tests against the x87's long double.
#pragma once

#include <cstdint>
#include <random>

#include "network/arithmetic.h"

__extension__ extern "C" __float128 sqrtf128(__float128 x);

namespace peldor::testing {

__extension__ typedef __float128 Binary128;
using WebArithmetic = Binary128Arithmetic<Binary128, sqrtf128>;

// Inputs for the differential tests: positive singles of every exponent from `lowExponent` to
// `highExponent` with uniformly random significands, and of either sign.
class SingleSource {
 public:
  SingleSource(std::uint64_t seed, int lowExponent, int highExponent)
      : random_(seed), exponent_(lowExponent + 127, highExponent + 127) {}

  float next(bool anySign = true) {
    const auto significand = static_cast<std::uint32_t>(random_() & 0x7FFFFFu);
    const auto exponent = static_cast<std::uint32_t>(exponent_(random_));
    const std::uint32_t sign = anySign ? static_cast<std::uint32_t>(random_() & 1u) << 31 : 0u;
    return std::bit_cast<float>(sign | exponent << 23 | significand);
  }

 private:
  std::mt19937_64 random_;
  std::uniform_int_distribution<int> exponent_;
};

}  // namespace peldor::testing
