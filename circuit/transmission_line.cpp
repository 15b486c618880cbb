// SPDX-License-Identifier: GPL-3.0-or-later
// The lossy line. Impedances go through the reflection coefficient, G_in = G_L e^{-2 gamma l},
// which needs one complex exponential and stays finite for any length; the standing wave's
// peaks come from |V(d)|^2 = |V+|^2 (e^{2 alpha d} + |G|^2 e^{-2 alpha d} + 2 |G| cos(phi - 2 beta
// d)).
#include "circuit/transmission_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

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

// The input of `atLoad` = e^{-gamma l} of line into the load. A lossless line into a load that
// takes no power takes none itself: its input is a pure reactance, not one rounding away from it.
Complex inputThroughLine(const Propagation& line, Complex atLoad, Complex loadOhm) {
  Complex z =
      impedanceOfReflection(reflectionAgainst(loadOhm, line.zcOhm) * atLoad * atLoad, line.zcOhm);
  if (line.gammaPerM.real() == 0 && loadOhm.real() == 0) z.real(0);
  return z;
}

// The standing wave's shape, |V(d)|^2 up to a constant factor: e^{2 alpha d} + |G|^2 e^{-2 alpha d}
// + 2 |G| cos(phase - 2 beta d), with the reflection's phase for |V| and that plus pi for |I|.
struct StandingWave {
  double alpha;
  double beta;
  double magnitude;  // |G|
  double phase;
};

// The greatest |V| or |I| on the line: an end, or a standing-wave peak. The peaks lie near the
// points where the cosine is 1, d_k = (phase - 2 pi k) / (2 beta), moved by the exponential's
// slope; one Newton step from d_k, where the sine is 0 and the cosine 1, leaves an error of the
// order of (alpha / beta)^4 in the value, and the step is so small (delta, with alpha delta and
// beta delta of the order of alpha / beta) that a few terms of the series give e^{2 alpha delta}
// and cos(2 beta delta) to the last bit. The envelope e^{2 alpha d} + |G|^2 e^{-2 alpha d} + 2 |G|
// is convex in d, so no point between the peaks nearest the two ends can beat both of them: with
// the ends, those two hold the maximum. `scale` turns the shape into the RMS value squared.
LineMaximum greatest(const StandingWave& w, double lengthM, double scale, double atLoad,
                     double atInput) {
  LineMaximum best = atInput > atLoad ? LineMaximum{lengthM, atInput} : LineMaximum{0, atLoad};
  if (!(w.magnitude > 0) || !(w.beta > 0)) return best;
  const double period = std::numbers::pi / w.beta;
  const double turn = 2 * std::numbers::pi;
  const double first = std::fmod(std::fmod(w.phase, turn) + turn, turn) / (2 * w.beta);
  if (first > lengthM) return best;
  const double last = first + std::floor((lengthM - first) / period) * period;
  const double b = w.magnitude * w.magnitude;
  for (const double peak : {first, last}) {
    const double grow = std::exp(2 * w.alpha * peak);
    const double slope = 2 * w.alpha * (grow - b / grow);
    const double curvature =
        4 * w.alpha * w.alpha * (grow + b / grow) - 8 * w.beta * w.beta * w.magnitude;
    double d = peak;
    if (curvature < 0) d = std::clamp(peak - slope / curvature, 0.0, lengthM);
    const double x = 2 * w.alpha * (d - peak);
    const double y = 2 * w.beta * (d - peak);
    const double growth = 1 + x * (1 + x / 2 * (1 + x / 3 * (1 + x / 4)));
    const double cosine = 1 - y * y / 2 * (1 - y * y / 12 * (1 - y * y / 30));
    const double shape = grow * growth + b / (grow * growth) + 2 * w.magnitude * cosine;
    const double rms = std::sqrt(scale * shape);
    if (rms > best.rms) best = {d, rms};
    if (last == first) break;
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
  // gamma in the first quadrant; Zc = (R + jwL) / gamma is then sqrt((R + jwL) / (G + jwC)) on
  // its principal branch, for one square root less.
  const Complex gamma = std::sqrt(series * shunt);
  return {series / gamma, gamma};
}

Complex impedanceThroughLine(const Propagation& line, double lengthM, Complex loadOhm) {
  return inputThroughLine(line, std::exp(-line.gammaPerM * lengthM), loadOhm);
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
  const Complex zc = f.propagation.zcOhm;
  const Complex gamma = f.propagation.gammaPerM;
  const Complex reflection = reflectionAgainst(loadOhm, zc);
  // With a unit forward wave at the input: the wave at the load is e^{-gamma l}, the reflection
  // seen at the input G e^{-2 gamma l}.
  const Complex atLoad = std::exp(-gamma * lengthM);
  const Complex reflectionIn = reflection * atLoad * atLoad;
  f.inputOhm = inputThroughLine(f.propagation, atLoad, loadOhm);
  f.matchedLossDb = 20 * std::numbers::log10e * gamma.real() * lengthM;
  f.swrAtLoad = standingWaveRatio(loadOhm, model.z0Ohm);
  f.swrAtInput = standingWaveRatio(f.inputOhm, model.z0Ohm);

  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  if (!(f.inputOhm.real() > 0)) {
    // No power enters: none of the figures at a power exist.
    const LinePoint none{kNone, {kNone, kNone}, {kNone, kNone}};
    f.lossDb = f.inputW = f.loadW = kNone;
    f.input = f.load = none;
    f.vMax = f.iMax = {kNone, kNone};
    return f;
  }
  const Complex unitVoltage = 1.0 + reflectionIn;
  const Complex unitCurrent = (1.0 - reflectionIn) / zc;
  const double unitPower = (unitVoltage * std::conj(unitCurrent)).real();
  // Scaled to the power and turned so that the input voltage is the phase reference.
  const Complex forward = std::sqrt(inputW / unitPower) * std::abs(unitVoltage) / unitVoltage;
  f.input = {lengthM, forward * unitVoltage, forward * unitCurrent};
  f.load = {0, forward * atLoad * (1.0 + reflection), forward * atLoad * (1.0 - reflection) / zc};
  f.inputW = inputW;
  f.loadW = std::norm(f.load.current) * loadOhm.real();  // exactly 0 into a pure reactance
  f.lossDb = 10 * std::log10(f.inputW / f.loadW);

  // |V(d)|^2 = |V+|^2 e^{-2 alpha l} times the standing wave's shape; |I| the same over |Zc|^2.
  const double alpha = gamma.real();
  const double scale = std::norm(forward) * std::norm(atLoad);
  const double phase = std::arg(reflection);
  const double magnitude = std::abs(reflection);
  f.vMax = greatest({alpha, gamma.imag(), magnitude, phase}, lengthM, scale,
                    std::abs(f.load.voltage), std::abs(f.input.voltage));
  f.iMax = greatest({alpha, gamma.imag(), magnitude, phase + std::numbers::pi}, lengthM,
                    scale / std::norm(zc), std::abs(f.load.current), std::abs(f.input.current));
  return f;
}

}  // namespace peldor::circuit
