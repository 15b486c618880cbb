// SPDX-License-Identifier: GPL-3.0-or-later
// The parts' impedances at a frequency: the reactances of C and L and their series loss
// resistances, and the conversions between a part's value and its reactance.
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

double angularFrequency(double frequencyMhz);

// |X| of a capacitor in pF and of a coil in uH, and back.
double capacitorReactance(double capacitancePf, double omega);
double coilReactance(double inductanceUh, double omega);
double capacitanceForReactance(double reactance, double omega);
double inductanceForReactance(double reactance, double omega);

// The impedance per ohm of reactance: a capacitor is |X| (1/Q - j), a coil X (1/Q + j).
Complex capacitorPerOhm(double q);
Complex coilPerOhm(double q);

// The impedances of the three parts at one frequency.
struct PartImpedances {
  Complex c1;
  Complex l;
  Complex c2;
};
PartImpedances partImpedances(const Network& network, double omega, const PartQs& q);

// C1 in series with L parallel to (C2 + load).
Complex inputImpedance(const PartImpedances& parts, Complex load);
Complex inputImpedance(const Network& network, const Conditions& conditions);

// The reflection coefficient of z against a real reference.
Complex reflectionCoefficient(Complex z, double z0);

}  // namespace peldor::circuit
