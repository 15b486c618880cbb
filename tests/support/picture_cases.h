// SPDX-License-Identifier: GPL-3.0-or-later
// Values and pictures on which the console's picture formatter is compared with the reference:
// the program's pictures and the edge ones, the special values, constructed rounding boundaries,
// and pseudo-random singles, the same in every run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace peldor::testing {

// The nine pictures the program prints with, then pictures at the edges of the rules.
const std::vector<std::string_view>& comparedPictures();
inline constexpr std::size_t kProgramPictures = 9;

// Zeros, infinities, NaNs, the smallest and largest subnormals and normals, every power of two,
// the singles around every power of ten, and their negatives.
std::vector<float> specialValues();

// Singles at and around the places where a rounding changes: the halves of every decimal place
// from 10^-46 to 10^38 (with runs of nines that carry into a new digit, and the overflow limits of
// the pictures), and singles whose exact expansion has a 17th significant digit of 5, alone or
// followed by more digits.
std::vector<float> roundingBoundaries();

// Pseudo-random singles from a seed: any bit pattern, or (when moderate) one of magnitude between
// 2^-24 and 2^24, where the program's values lie, with either sign.
class RandomSingles {
 public:
  explicit RandomSingles(std::uint64_t seed) : state_(seed) {}
  float any();
  float moderate();

 private:
  std::uint64_t next();
  std::uint64_t state_;
};

}  // namespace peldor::testing
