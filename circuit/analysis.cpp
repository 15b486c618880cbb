// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis: the input current follows from the accepted power, P = Re(Zin) |I1|^2; the
// centre-node voltage splits it into the coil's and the load branch's currents.
#include "circuit/analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "circuit/complex_division.h"
#include "circuit/parts.h"

namespace peldor::circuit {

namespace {

// |z| without hypot's care for overflow, which figures of a few kilovolts never need.
double magnitude(Complex z) {
  return std::sqrt(std::norm(z));
}

PartFigures partFigures(Complex current, Complex impedance) {
  PartFigures part;
  part.current = current;
  part.voltage = current * impedance;
  part.iRmsA = magnitude(current);
  part.vRmsV = magnitude(part.voltage);
  part.vPeakV = std::numbers::sqrt2 * part.vRmsV;
  part.lossW = part.iRmsA * part.iRmsA * impedance.real();
  return part;
}

// No power can enter the input, so none of the figures at the given power exist: the currents
// it would take are infinite, and the efficiency is 0/0.
Analysis withoutPower(Analysis result) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  for (PartFigures* part : {&result.c1, &result.l, &result.c2})
    *part = {{kNone, kNone}, {kNone, kNone}, kNone, kNone, kNone, kNone};
  result.loadW = kNone;
  result.efficiency = kNone;
  result.lossDb = kNone;
  return result;
}

}  // namespace

double standingWaveRatio(Complex z, double z0) {
  if (!(z.real() > 0)) return std::numeric_limits<double>::infinity();
  const double reflection = std::sqrt(std::norm(z - z0) / std::norm(z + z0));
  // An SWR is 1 at the least; the rounding of a perfect match may leave it a bit under.
  return std::max(1.0,
                  (1 + reflection) * (1 + reflection) * std::norm(z + z0) / (4 * z.real() * z0));
}

Analysis analyseForSearch(const Network& network, const Conditions& conditions) {
  const PartImpedances parts =
      partImpedances(network, angularFrequency(conditions.frequencyMhz), conditions.q);
  const Complex branch = parts.c2 + conditions.loadOhm;
  const Complex shunt = quotient(parts.l * branch, parts.l + branch);

  Analysis result;
  result.network = network;
  result.conditions = conditions;
  result.zinOhm = parts.c1 + shunt;
  result.reflection = reflectionCoefficient(result.zinOhm, conditions.z0Ohm);
  result.swr = standingWaveRatio(result.zinOhm, conditions.z0Ohm);
  result.returnLossDb = std::numeric_limits<double>::quiet_NaN();
  if (!acceptsPower(result)) return withoutPower(result);

  const Complex inputCurrent = std::sqrt(conditions.powerW / result.zinOhm.real());
  const Complex centreVoltage = inputCurrent * shunt;
  result.c1 = partFigures(inputCurrent, parts.c1);
  result.l = partFigures(quotient(centreVoltage, parts.l), parts.l);
  result.c2 = partFigures(quotient(centreVoltage, branch), parts.c2);

  // A lossless network passes the whole power; the rounding of the currents may make the
  // load's share a bit more than all of it, which no passive network does.
  const double loadCurrent = result.c2.iRmsA;
  result.loadW = std::min(loadCurrent * loadCurrent * conditions.loadOhm.real(), conditions.powerW);
  result.efficiency = result.loadW / conditions.powerW;
  result.lossDb = std::numeric_limits<double>::quiet_NaN();
  return result;
}

void addDecibels(Analysis& analysis) {
  const double reflectionMagnitude = magnitude(analysis.reflection);
  // A total reflection is 0 dB, not the -0 that negating log10(1) gives; so is a lossless pass.
  analysis.returnLossDb = reflectionMagnitude == 1 ? 0.0 : -20 * std::log10(reflectionMagnitude);
  if (acceptsPower(analysis))
    analysis.lossDb = analysis.efficiency == 1 ? 0.0 : -10 * std::log10(analysis.efficiency);
}

Analysis analyse(const Network& network, const Conditions& conditions) {
  Analysis analysis = analyseForSearch(network, conditions);
  addDecibels(analysis);
  return analysis;
}

}  // namespace peldor::circuit
