// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's circuit values: a T network's three parts, the conditions it works in, and the
// figures its analysis gives. Units as the user gives them: MHz, pF, uH, ohm, W; RMS throughout.
#pragma once

#include <complex>
#include <limits>

namespace peldor::circuit {

using Complex = std::complex<double>;

// A Q of infinity is a lossless part.
inline constexpr double kLossless = std::numeric_limits<double>::infinity();

// Series C1 from the source, the coil L from the centre node to ground, series C2 to the load.
struct Network {
  double c1Pf = 0;
  double c2Pf = 0;
  double lUh = 0;
};

// Each Q is held constant over frequency: a part's series loss resistance is |X| / Q.
struct PartQs {
  double coil = 100;
  double capacitor = kLossless;
};

// Everything around the network: frequency, load, reference, part Qs and the power that the
// network's input accepts.
struct Conditions {
  double frequencyMhz = 0;
  Complex loadOhm;
  double z0Ohm = 50;
  PartQs q;
  double powerW = 100;
};

// One part's lot at the given power. The phasors take the input current's phase as reference.
struct PartFigures {
  Complex current;  // A RMS
  Complex voltage;  // V RMS across the whole part, reactance and loss resistance
  double iRmsA = 0;
  double vRmsV = 0;
  double vPeakV = 0;
  double lossW = 0;
};

// The analysis of one network in its conditions. A figure with no finite value (the SWR of a
// total mismatch, the return loss of a perfect match) is an IEEE infinity, never a large number.
// Where the input accepts no power (a lossless network into a pure reactance), every figure that
// follows from the power (currents, voltages, watts, efficiency, loss) is a quiet NaN: it has
// no value at all.
struct Analysis {
  Network network;
  Conditions conditions;
  Complex zinOhm;
  Complex reflection;  // against Z0
  double swr = 0;
  double returnLossDb = 0;
  double loadW = 0;
  double efficiency = 0;  // load watts over input watts, 0 to 1
  double lossDb = 0;      // -10 log10(efficiency)
  PartFigures c1;
  PartFigures l;
  PartFigures c2;
};

// Whether any power can enter the network's input: Re Zin above zero.
inline bool acceptsPower(const Analysis& analysis) {
  return analysis.zinOhm.real() > 0;
}

}  // namespace peldor::circuit
