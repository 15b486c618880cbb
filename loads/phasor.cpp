// SPDX-License-Identifier: GPL-3.0-or-later
// Unit phasors with the quarter turns exact.
#include "loads/phasor.h"

#include <cmath>
#include <numbers>

namespace peldor::loads {

std::complex<double> unitPhasor(double degrees) {
  const double turn = std::fmod(degrees, 360.0);
  const double quarter = turn / 90.0;
  if (quarter == std::floor(quarter)) {
    switch ((static_cast<int>(quarter) + 4) % 4) {
      case 0:
        return {1.0, 0.0};
      case 1:
        return {0.0, 1.0};
      case 2:
        return {-1.0, 0.0};
      default:
        return {0.0, -1.0};
    }
  }
  const double radians = turn * std::numbers::pi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace peldor::loads
