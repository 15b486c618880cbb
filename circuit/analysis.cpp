// The analysis: the input current follows from the accepted power, P = Re(Zin) |I1|^2; the
// centre-node voltage splits it into the coil's and the load branch's currents.
#include "circuit/analysis.h"

#include <cmath>
#include <numbers>

#include "circuit/parts.h"

namespace peldor::circuit {

namespace {

PartFigures partFigures(Complex current, Complex impedance) {
  PartFigures part;
  part.current = current;
  part.voltage = current * impedance;
  part.iRmsA = std::abs(current);
  part.vRmsV = std::abs(part.voltage);
  part.vPeakV = std::numbers::sqrt2 * part.vRmsV;
  part.lossW = part.iRmsA * part.iRmsA * impedance.real();
  return part;
}

}  // namespace

double standingWaveRatio(double reflectionMagnitude) {
  if (!(reflectionMagnitude < 1)) return std::numeric_limits<double>::infinity();
  return (1 + reflectionMagnitude) / (1 - reflectionMagnitude);
}

Analysis analyse(const Network& network, const Conditions& conditions) {
  const PartImpedances parts =
      partImpedances(network, angularFrequency(conditions.frequencyMhz), conditions.q);
  const Complex branch = parts.c2 + conditions.loadOhm;
  const Complex shunt = parts.l * branch / (parts.l + branch);

  Analysis result;
  result.network = network;
  result.conditions = conditions;
  result.zinOhm = parts.c1 + shunt;
  result.reflection = reflectionCoefficient(result.zinOhm, conditions.z0Ohm);
  const double reflectionMagnitude = std::abs(result.reflection);
  result.swr = standingWaveRatio(reflectionMagnitude);
  result.returnLossDb = -20 * std::log10(reflectionMagnitude);

  const Complex inputCurrent = std::sqrt(conditions.powerW / result.zinOhm.real());
  const Complex centreVoltage = inputCurrent * shunt;
  result.c1 = partFigures(inputCurrent, parts.c1);
  result.l = partFigures(centreVoltage / parts.l, parts.l);
  result.c2 = partFigures(centreVoltage / branch, parts.c2);

  const double loadCurrent = result.c2.iRmsA;
  result.loadW = loadCurrent * loadCurrent * conditions.loadOhm.real();
  result.efficiency = result.loadW / conditions.powerW;
  result.lossDb = -10 * std::log10(result.efficiency);
  return result;
}

}  // namespace peldor::circuit
