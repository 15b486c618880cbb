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

LoadPoint swrCircleLoad(double frequencyMhz, double z0Ohm, double swr, int phases, int i) {
  const double s2 = swr * swr;
  const std::complex<double> half = unitPhasor(180.0 * i / phases);
  const double sine = half.imag();
  const double cosine = half.real();
  const double denominator = 1.0 + (s2 - 1.0) * sine * sine;
  const std::complex<double> z(swr, (s2 - 1.0) * sine * cosine);
  return {frequencyMhz, z0Ohm * z / denominator};
}

LoadList swrCircleLoads(double frequencyMhz, double z0Ohm, double swr, int phases) {
  LoadList loads;
  loads.reserve(static_cast<std::size_t>(phases));
  for (int i = 0; i < phases; ++i)
    loads.push_back(swrCircleLoad(frequencyMhz, z0Ohm, swr, phases, i));
  return loads;
}

LoadPoint gridLoad(double frequencyMhz, ValueRange rOhm, ValueRange xOhm, int steps, long i) {
  const auto at = [steps](ValueRange range, long k) {
    if (steps == 1) return range.low;
    return std::lerp(range.low, range.high, static_cast<double>(k) / (steps - 1));
  };
  return {frequencyMhz, {at(rOhm, i / steps), at(xOhm, i % steps)}};
}

LoadList gridLoads(double frequencyMhz, ValueRange rOhm, ValueRange xOhm, int steps) {
  LoadList loads;
  const long count = static_cast<long>(steps) * steps;
  loads.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) loads.push_back(gridLoad(frequencyMhz, rOhm, xOhm, steps, i));
  return loads;
}

}  // namespace peldor::loads
