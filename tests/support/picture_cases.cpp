// SPDX-License-Identifier: GPL-3.0-or-later
// The compared values and pictures.
#include "tests/support/picture_cases.h"

#include <bit>
#include <cmath>
#include <limits>

namespace peldor::testing {
namespace {

// Builds the numbers and pictures for comparing number formatting, choosing floats where rounding
// is hardest: powers, decimal halves and the floats next to them. Fixed lists come from plain
// functions, while RandomSingles supplies repeatable random ones. This helper adds a value and
// then walks outwards in both directions one float at a time, so 2 neighbours give five entries.
void addWithNeighbours(std::vector<float>& values, float value, int neighbours) {
  float below = value;
  float above = value;
  values.push_back(value);
  for (int i = 0; i < neighbours; ++i) {
    below = std::nextafter(below, -std::numeric_limits<float>::infinity());
    above = std::nextafter(above, std::numeric_limits<float>::infinity());
    values.push_back(below);
    values.push_back(above);
  }
}

void addNegatives(std::vector<float>& values) {
  const std::size_t count = values.size();
  // The count is taken before the loop because push_back grows the vector; testing against size()
  // would never end.
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
}

}  // namespace

const std::vector<std::string_view>& comparedPictures() {
  static const std::vector<std::string_view> pictures = {
      "####.#", "###.####", "#####.#####", "##.###", "#####", "###.##", "#####.##", "####",
      "#####.#",
      // the edges: one place, no place before or after the point, the longest pictures
      "#", ".#", "#.", "##", ".####", "#.######################", "########################",
      "####################.###", ".#######################",
      // the most places rounded in 64-bit fixed point, and the fewest past them
      "######.#########", "#########.##########"};
  return pictures;
}

std::vector<float> specialValues() {
  using limits = std::numeric_limits<float>;
  std::vector<float> values = {0.0f,
                               limits::infinity(),
                               limits::quiet_NaN(),
                               limits::signaling_NaN(),
                               std::bit_cast<float>(0x7FC12345u),
                               limits::denorm_min(),
                               std::bit_cast<float>(0x007FFFFFu),
                               limits::min(),
                               limits::max(),
                               limits::epsilon(),
                               1.0f};
  for (int exponent = -149; exponent <= 127; ++exponent)
    values.push_back(std::ldexp(1.0f, exponent));
  for (int exponent = -45; exponent <= 38; ++exponent)
    addWithNeighbours(values, static_cast<float>(std::pow(10.0L, exponent)), 2);
  // Must come last, so that it mirrors the whole list, zero and infinity included.
  addNegatives(values);
  return values;
}

std::vector<float> roundingBoundaries() {
  std::vector<float> values;
  const long double halves[] = {0.5L,     1.5L,     2.5L,      4.5L,       9.5L,       99.5L,
                                999.5L,   9999.5L,  99999.5L,  999999.5L,  9999999.5L, 0.05L,
                                0.95L,    0.995L,   12345.5L,  2.675L,     9999.95L,   99999.95L,
                                999.995L, 9.99995L, 99.9995L,  99999.995L, 999.99995L, 1.25L,
                                0.125L,   0.0625L,  3.4028235L};
  for (int exponent = -46; exponent <= 38; ++exponent) {
    const long double scale = std::pow(10.0L, exponent);
    for (const long double half : halves) {
      const long double value = half * scale;
      // Skips products too large for a float, such as 3.4028235e38, which lies just above the
      // largest one.
      if (value < std::numeric_limits<float>::max())
        addWithNeighbours(values, static_cast<float>(value), 3);
    }
  }
  // m * 2^-k with m odd has an exact expansion of as many digits as m * 5^k, the last of them 5:
  // with 17 of them the 17th digit is an exact half of the 16th. Their neighbours put more
  // digits after a 4 or a 5.
  for (int k = 13; k <= 23; ++k) {
    const long double five = std::pow(5.0L, k);
    const auto low = static_cast<std::uint64_t>(std::ceil(1e16L / five));
    // The cap of 2^24 keeps each m exact as a float. For k = 23, low is 1 and high is 8, so m runs
    // 1, 3, 5, 7; 3 * 5^23 = 35762786865234375 has 17 digits.
    const auto high = static_cast<std::uint64_t>(std::min(1e17L / five, 16777216.0L));
    if (low >= high) continue;
    const std::uint64_t step = 2 * ((high - low) / 80 + 1);  // even: every m stays odd
    for (std::uint64_t m = low | 1; m < high; m += step)
      addWithNeighbours(values, std::ldexp(static_cast<float>(m), -k), 1);
  }
  addNegatives(values);
  return values;
}

std::uint64_t RandomSingles::next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

float RandomSingles::any() {
  // Keeps the low 32 bits as they are, so NaNs, infinities and subnormals can occur.
  return std::bit_cast<float>(static_cast<std::uint32_t>(next()));
}

float RandomSingles::moderate() {
  const std::uint64_t bits = next();
  // The biased exponent runs from 103 to 151, giving magnitudes from 2^-24 to just below 2^25,
  // never zero or NaN. Exponent, sign and mantissa use separate bits of one draw.
  const auto exponent = static_cast<std::uint32_t>(127 - 24 + (bits >> 32) % 49);
  const auto mantissa = static_cast<std::uint32_t>(bits & 0x7FFFFF);
  const std::uint32_t sign = (bits & 0x800000) != 0 ? 0x80000000u : 0;
  return std::bit_cast<float>(sign | (exponent << 23) | mantissa);
}

}  // namespace peldor::testing
