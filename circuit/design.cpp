// SPDX-License-Identifier: GPL-3.0-or-later
// The design's formulas: on the source side a series reactance sqrt(Z0 (R0 - Z0)) and a shunt
// reactance Z0 R0 / that; on the load side sqrt(R (R0 - R)) and R R0 / that.
#include "circuit/design.h"

#include <cmath>

#include "circuit/parts.h"

namespace peldor::circuit {

std::variant<Network, DesignRefusal> designTwoL(double frequencyMhz, Complex loadOhm, double z0Ohm,
                                                double r0Ohm) {
  using Bound = DesignRefusal::Bound;
  const double r = loadOhm.real();
  const double x = loadOhm.imag();
  if (!(r > 0)) return DesignRefusal{Bound::PositiveLoadResistance, 0};
  if (!(r0Ohm > z0Ohm)) return DesignRefusal{Bound::AboveZ0, z0Ohm};
  if (!(r0Ohm > r)) return DesignRefusal{Bound::AboveLoadResistance, r};

  const double sourceSeries = std::sqrt(z0Ohm * (r0Ohm - z0Ohm));
  const double loadSeries = std::sqrt(r * (r0Ohm - r));
  // C2's reactance makes up the load side's series reactance together with the load's own.
  const double c2Reactance = loadSeries + x;
  if (!(c2Reactance > 0)) return DesignRefusal{Bound::PositiveC2, r + x * x / r};

  const double sourceShunt = z0Ohm * r0Ohm / sourceSeries;
  const double loadShunt = r * r0Ohm / loadSeries;
  const double coilReactance = sourceShunt / (sourceShunt + loadShunt) * loadShunt;
  const double omega = angularFrequency(frequencyMhz);
  return Network{capacitanceForReactance(sourceSeries, omega),
                 capacitanceForReactance(c2Reactance, omega),
                 inductanceForReactance(coilReactance, omega)};
}

}  // namespace peldor::circuit
