// SPDX-License-Identifier: GPL-3.0-or-later
// Part impedances and the input impedance of the T network.
#include "circuit/parts.h"

#include <numbers>

#include "circuit/complex_division.h"

namespace peldor::circuit {

namespace {
constexpr double kPico = 1e-12;
constexpr double kMicro = 1e-6;
constexpr double kMega = 1e6;
}  // namespace

double angularFrequency(double frequencyMhz) {
  return 2 * std::numbers::pi * frequencyMhz * kMega;
}

// With omega 1e7 and 100 pF this is 1 / (1e7 x 1e-10) = 1000 ohm; capacitanceForReactance turns
// that 1000 ohm back into 100 pF.
double capacitorReactance(double capacitancePf, double omega) {
  return 1 / (omega * capacitancePf * kPico);
}

double coilReactance(double inductanceUh, double omega) {
  return omega * inductanceUh * kMicro;
}

double capacitanceForReactance(double reactance, double omega) {
  return 1 / (omega * reactance * kPico);
}

double inductanceForReactance(double reactance, double omega) {
  return reactance / (omega * kMicro);
}

// An infinite Q makes 1/q zero, so a lossless part needs no case of its own.
Complex capacitorPerOhm(double q) {
  return {1 / q, -1};
}

Complex coilPerOhm(double q) {
  return {1 / q, 1};
}

PartImpedances partImpedances(const Network& network, double omega, const PartQs& q) {
  // Both capacitors share one Q, so one factor scales both reactances.
  const Complex capacitor = capacitorPerOhm(q.capacitor);
  return {capacitorReactance(network.c1Pf, omega) * capacitor,
          coilReactance(network.lUh, omega) * coilPerOhm(q.coil),
          capacitorReactance(network.c2Pf, omega) * capacitor};
}

Complex inputImpedance(const PartImpedances& parts, Complex load) {
  const Complex branch = parts.c2 + load;
  return parts.c1 + quotient(parts.l * branch, parts.l + branch);
}

Complex inputImpedance(const Network& network, const Conditions& conditions) {
  return inputImpedance(
      partImpedances(network, angularFrequency(conditions.frequencyMhz), conditions.q),
      conditions.loadOhm);
}

Complex reflectionCoefficient(Complex z, double z0) {
  return quotient(z - z0, z + z0);
}

}  // namespace peldor::circuit
