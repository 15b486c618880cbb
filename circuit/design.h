// SPDX-License-Identifier: GPL-3.0-or-later
// The two-L-section design: each half of the T raises its side's resistance (Z0 at the source,
// the load's R at the load) to R0 at the centre node; the two shunt reactances merge into the
// one coil, and the load's reactance is absorbed into C2.
#pragma once

#include <variant>

#include "circuit/types.h"

namespace peldor::circuit {

// Why a design does not exist: a load with no resistance, or an R0 at or below limitOhm.
struct DesignRefusal {
  enum class Bound { PositiveLoadResistance, AboveZ0, AboveLoadResistance, PositiveC2 } bound;
  double limitOhm;
};

// The lossless design for R0 at the centre node.
std::variant<Network, DesignRefusal> designTwoL(double frequencyMhz, Complex loadOhm, double z0Ohm,
                                                double r0Ohm);

}  // namespace peldor::circuit
