// SPDX-License-Identifier: GPL-3.0-or-later
// The SWR circle and the R/X grid.
//
// On the circle, with rho = (S - 1) / (S + 1) and g = rho e^(j phi), Z = Z0 (1 + g) / (1 - g)
// multiplies out to Z0 (2 S + j (S^2 - 1) sin phi) / ((S^2 + 1) - (S^2 - 1) cos phi). The
// denominator is 2 (S^2 sin^2(phi/2) + cos^2(phi/2)): written so, it has no difference of
// near-equal terms, which for a large S leave nothing of it near phi = 0; and the first load
// is exactly Z0 S.
#include "loads/generated_loads.h"

#include <cmath>

#include "loads/phasor.h"

namespace peldor::loads {

LoadList swrCircleLoads(double frequencyMhz, double z0Ohm, double swr, int phases) {
  LoadList loads;
  loads.reserve(static_cast<std::size_t>(phases));
  const double s2 = swr * swr;
  for (int i = 0; i < phases; ++i) {
    const std::complex<double> half = unitPhasor(180.0 * i / phases);
    const double sine = half.imag();
    const double cosine = half.real();
    const double denominator = 1.0 + (s2 - 1.0) * sine * sine;
    const std::complex<double> z(swr, (s2 - 1.0) * sine * cosine);
    loads.push_back({frequencyMhz, z0Ohm * z / denominator});
  }
  return loads;
}

LoadList gridLoads(double frequencyMhz, ValueRange rOhm, ValueRange xOhm, int steps) {
  const auto at = [steps](ValueRange range, int i) {
    if (steps == 1) return range.low;
    return std::lerp(range.low, range.high, static_cast<double>(i) / (steps - 1));
  };
  LoadList loads;
  loads.reserve(static_cast<std::size_t>(steps) * static_cast<std::size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    for (int k = 0; k < steps; ++k) loads.push_back({frequencyMhz, {at(rOhm, i), at(xOhm, k)}});
  }
  return loads;
}

}  // namespace peldor::loads
