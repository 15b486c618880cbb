// SPDX-License-Identifier: GPL-3.0-or-later
// The lossy line. Impedances go through the reflection coefficient, G_in = G_L e^{-2 gamma l},
// which needs one complex exponential and stays finite for any length; the standing wave's
// peaks come from |V(d)|^2 = |V+|^2 (e^{2 alpha d} + |G|^2 e^{-2 alpha d} + 2 |G| cos(phi - 2 beta
// d)).
#include "circuit/transmission_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "circuit/analysis.h"

namespace peldor::circuit {

namespace {

constexpr double kSpeedOfLight = 299'792'458;             // m/s
constexpr double kNepersPerDb = std::numbers::ln10 / 20;  // 1 dB = 0.1151 Np

Complex reflectionAgainst(Complex z, Complex zc) {
  return (z - zc) / (z + zc);
}

Complex impedanceOfReflection(Complex reflection, Complex zc) {
  return zc * (1.0 + reflection) / (1.0 - reflection);
}

// The standing-wave peaks of |V| (phase phi) or |I| (phi + pi) nearest each end of the line,
// each moved by two Newton steps to where the exponential growth towards the input shifts it.
// The envelope e^{2 alpha d} + |G|^2 e^{-2 alpha d} + 2 |G| is convex in d, so between these two
// peaks no point can beat both of them: with the ends, they hold the line's maximum.
std::array<double, 2> peaksNearEnds(double alpha, double beta, double magnitude, double phase,
                                    double lengthM) {
  constexpr double kNone = -1;
  if (!(magnitude > 0) || !(beta > 0)) return {kNone, kNone};
  const double period = std::numbers::pi / beta;
  const double first = std::fmod(std::fmod(phase, 2 * std::numbers::pi) + 2 * std::numbers::pi,
                                 2 * std::numbers::pi) /
                       (2 * beta);
  if (first > lengthM) return {kNone, kNone};
  const double last = first + std::floor((lengthM - first) / period) * period;
  std::array<double, 2> peaks = {first, last};
  const double b = magnitude * magnitude;
  for (double& d : peaks) {
    for (int step = 0; step < 2; ++step) {
      const double grow = std::exp(2 * alpha * d);
      const double shrink = b / grow;
      const double angle = phase - 2 * beta * d;
      const double slope = 2 * alpha * (grow - shrink) + 4 * beta * magnitude * std::sin(angle);
      const double curvature =
          4 * alpha * alpha * (grow + shrink) - 8 * beta * beta * magnitude * std::cos(angle);
      if (!(curvature < 0)) break;
      d = std::clamp(d - slope / curvature, 0.0, lengthM);
    }
  }
  return peaks;
}

LinePoint largest(const Propagation& line, double lengthM, Complex loadOhm, Complex forward,
                  double phase, bool ofCurrent, const LinePoint& load, const LinePoint& input) {
  const auto size = [ofCurrent](const LinePoint& p) {
    return std::norm(ofCurrent ? p.current : p.voltage);
  };
  LinePoint best = size(load) >= size(input) ? load : input;
  const Complex reflection = reflectionAgainst(loadOhm, line.zcOhm);
  for (const double d : peaksNearEnds(line.gammaPerM.real(), line.gammaPerM.imag(),
                                      std::abs(reflection), phase, lengthM)) {
    if (d < 0) continue;
    const LinePoint candidate = pointOnLine(line, lengthM, loadOhm, forward, d);
    if (size(candidate) > size(best)) best = candidate;
  }
  return best;
}

}  // namespace

double modelAttenuationDbPer100m(const LineModel& model, double frequencyMhz) {
  return model.k1 * std::sqrt(frequencyMhz) + model.k2 * frequencyMhz;
}

LineConstants lineConstants(const LineModel& model, double frequencyMhz) {
  const double v = model.velocityFactor * kSpeedOfLight;
  const double conductorNpPerM = model.k1 * std::sqrt(frequencyMhz) / 100 * kNepersPerDb;
  const double dielectricNpPerM = model.k2 * frequencyMhz / 100 * kNepersPerDb;
  return {2 * model.z0Ohm * conductorNpPerM, model.z0Ohm / v, 2 * dielectricNpPerM / model.z0Ohm,
          1 / (model.z0Ohm * v)};
}

Propagation propagation(const LineConstants& k, double frequencyMhz) {
  const double omega = 2 * std::numbers::pi * frequencyMhz * 1e6;
  const Complex series(k.rOhmPerM, omega * k.lHenryPerM);
  const Complex shunt(k.gSiemensPerM, omega * k.cFaradPerM);
  return {std::sqrt(series / shunt), std::sqrt(series * shunt)};
}

Complex impedanceThroughLine(const Propagation& line, double lengthM, Complex loadOhm) {
  const Complex reflection = reflectionAgainst(loadOhm, line.zcOhm);
  return impedanceOfReflection(reflection * std::exp(-2.0 * line.gammaPerM * lengthM), line.zcOhm);
}

Complex loadBehindLine(const Propagation& line, double lengthM, Complex inputOhm) {
  const Complex reflection = reflectionAgainst(inputOhm, line.zcOhm);
  return impedanceOfReflection(reflection * std::exp(2.0 * line.gammaPerM * lengthM), line.zcOhm);
}

LinePoint pointOnLine(const Propagation& line, double lengthM, Complex loadOhm,
                      Complex forwardAtInput, double fromLoadM) {
  const Complex reflection = reflectionAgainst(loadOhm, line.zcOhm);
  const Complex forward = std::exp(line.gammaPerM * (fromLoadM - lengthM));
  const Complex backward = reflection * std::exp(-line.gammaPerM * (fromLoadM + lengthM));
  return {fromLoadM, forwardAtInput * (forward + backward),
          forwardAtInput * (forward - backward) / line.zcOhm};
}

LineFigures lineFigures(const LineModel& model, double lengthM, double frequencyMhz,
                        Complex loadOhm, double inputW) {
  LineFigures f;
  f.frequencyMhz = frequencyMhz;
  f.lengthM = lengthM;
  f.nominalZ0Ohm = model.z0Ohm;
  f.velocityFactor = model.velocityFactor;
  f.propagation = propagation(lineConstants(model, frequencyMhz), frequencyMhz);
  f.loadOhm = loadOhm;
  f.inputOhm = impedanceThroughLine(f.propagation, lengthM, loadOhm);
  f.matchedLossDb = 20 * std::numbers::log10e * f.propagation.gammaPerM.real() * lengthM;
  f.swrAtLoad = standingWaveRatio(loadOhm, model.z0Ohm);
  f.swrAtInput = standingWaveRatio(f.inputOhm, model.z0Ohm);

  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  if (!(f.inputOhm.real() > 0)) {
    // No power enters: none of the figures at a power exist.
    const LinePoint none{kNone, {kNone, kNone}, {kNone, kNone}};
    f.lossDb = f.inputW = f.loadW = kNone;
    f.input = f.load = f.vMax = f.iMax = none;
    return f;
  }
  // A unit forward wave at the input, then scaled to the power and turned so that the input
  // voltage is the phase reference.
  const LinePoint unitInput = pointOnLine(f.propagation, lengthM, loadOhm, 1.0, lengthM);
  const double unitPower = (unitInput.voltage * std::conj(unitInput.current)).real();
  const Complex forward =
      std::sqrt(inputW / unitPower) * std::abs(unitInput.voltage) / unitInput.voltage;
  f.input = pointOnLine(f.propagation, lengthM, loadOhm, forward, lengthM);
  f.load = pointOnLine(f.propagation, lengthM, loadOhm, forward, 0);
  f.inputW = inputW;
  f.loadW = (f.load.voltage * std::conj(f.load.current)).real();
  f.lossDb = 10 * std::log10(f.inputW / f.loadW);

  const double phase = std::arg(reflectionAgainst(loadOhm, f.propagation.zcOhm));
  f.vMax = largest(f.propagation, lengthM, loadOhm, forward, phase, false, f.load, f.input);
  f.iMax = largest(f.propagation, lengthM, loadOhm, forward, phase + std::numbers::pi, true, f.load,
                   f.input);
  return f;
}

}  // namespace peldor::circuit
