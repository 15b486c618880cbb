// SPDX-License-Identifier: GPL-3.0-or-later
// Unit phasors with the quarter turns exact. The angle is brought within 45 degrees of a quarter
// turn in degrees, where the subtraction is exact, and the cosine and sine of what is left come
// from their Taylor series (to the 18th and 19th powers: the next terms are under 1e-20) in the
// four operations alone, not from the C library's cos and sin, which round the last bit
// differently natively and in the page (about one result in thirty): a coverage around an SWR
// circle then tunes the very same loads in both.
#include "loads/phasor.h"

#include <array>
#include <cmath>
#include <numbers>

namespace peldor::loads {

namespace {

// (-1)^n / (2n)! and (-1)^n / (2n + 1)! for n from 1 to 9, rounded once by the compiler.
struct Series {
  std::array<double, 9> cosine{};
  std::array<double, 9> sine{};
};
constexpr Series kSeries = [] {
  Series s;
  double factorial = 1;
  double sign = -1;
  for (std::size_t n = 1; n <= 9; ++n) {
    factorial *= static_cast<double>(2 * n - 1) * static_cast<double>(2 * n);
    s.cosine[n - 1] = sign / factorial;
    s.sine[n - 1] = sign / (factorial * static_cast<double>(2 * n + 1));
    sign = -sign;
  }
  return s;
}();

// cos r and sin r for |r| up to pi / 4.
std::complex<double> nearPhasor(double r) {
  const double r2 = r * r;
  double cosine = kSeries.cosine.back();
  double sine = kSeries.sine.back();
  for (std::size_t i = kSeries.cosine.size() - 1; i-- > 0;) {
    cosine = cosine * r2 + kSeries.cosine[i];
    sine = sine * r2 + kSeries.sine[i];
  }
  return {1 + cosine * r2, r + r * r2 * sine};
}

}  // namespace

std::complex<double> unitPhasor(double degrees) {
  const double turn = std::fmod(degrees, 360.0);
  if (!std::isfinite(turn)) return {turn, turn};  // an infinite angle has no phasor: NaN
  const double quarters = std::round(turn / 90.0);
  const double within = turn - 90.0 * quarters;  // exact, and at most 45 degrees
  const int quarter = (static_cast<int>(quarters) % 4 + 4) % 4;
  if (within == 0) {
    constexpr std::array<std::complex<double>, 4> kQuarterTurns{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    return kQuarterTurns[static_cast<std::size_t>(quarter)];
  }
  const std::complex<double> near = nearPhasor(within * (std::numbers::pi / 180.0));
  switch (quarter) {
    case 0:
      return near;
    case 1:
      return {-near.imag(), near.real()};
    case 2:
      return -near;
    default:
      return {near.imag(), -near.real()};
  }
}

}  // namespace peldor::loads
