// SPDX-License-Identifier: GPL-3.0-or-later
// The network's formulas, step by step, over an extended arithmetic A (network/arithmetic.h):
// each operand is widened to A's extended type before the first operation, the step is evaluated
// there in the order the program gives, and the result is rounded to single once, when stored.
#pragma once

#include "network/formulas.h"

namespace peldor::steps {

// The constants as the program holds them, stored singles.
inline constexpr float kReference = 50.0f;
inline constexpr float kMinusReferenceSquared = -2500.0f;
inline constexpr float kPicoInverse = 999999995904.0f;        // 1e12 as a single
inline constexpr float kMinusPicoInverse = -999999995904.0f;  // -1e12 as a single
inline constexpr float kMicro = 9.99999997e-07f;              // 1e-6 as a single
inline constexpr float kMega = 1000000.0f;
inline constexpr float kTwoPi = 6.28318f;  // 6.283180236816406
inline constexpr float kTwoPiMega = 6283180.0f;
inline constexpr float kInputPower = 100.0f;  // watts
inline constexpr float kPercent = 100.0f;
inline constexpr float kMinusPowerTimesReference = -5000.0f;
inline constexpr float kOne = 1.0f;

template <class A>
struct Formulas {
  using Ext = typename A::Ext;

  static Ext ext(float v) { return static_cast<Ext>(v); }

  // The store. Every value beyond the single range becomes an infinity of its sign and NaN
  // stays NaN (IEEE conversion, round to nearest), so nothing here depends on finite inputs.
  static float single(Ext v) { return static_cast<float>(v); }

  static Impedance parallelCombine(float ra, float xa, float rb, float xb) {
    const float sr = single(ext(ra) + ext(rb));
    const float sx = single(ext(xa) + ext(xb));
    const float d = single(ext(sr) * ext(sr) + ext(sx) * ext(sx));
    const float u = single((ext(sr) * ext(rb) + ext(sx) * ext(xb)) / ext(d));
    const float v = single((ext(sr) * ext(xb) - ext(sx) * ext(rb)) / ext(d));
    const float r = single(ext(u) * ext(ra) - ext(v) * ext(xa));
    const float x = single(ext(ra) * ext(v) + ext(u) * ext(xa));
    return {r, x};
  }

  static float seriesToParallel(float r, float x) {
    const float t = single((ext(x) / (ext(r) * ext(r))) * ext(x));
    return single((ext(t) + ext(kOne)) * ext(r));
  }

  static float megahertzToHertz(float frequencyMHz) {
    return single(ext(frequencyMHz) * ext(kMega));
  }

  static float hertzToOmega(float hertz) { return single(ext(kTwoPi) * ext(hertz)); }

  static float designOmega(float frequencyMHz) {
    return single(ext(frequencyMHz) * ext(kTwoPiMega));
  }

  static float coilLossFromCoil(float omega, float indUH, float coilQ) {
    return single(((ext(omega) * ext(indUH)) * ext(kMicro)) / ext(coilQ));
  }

  static float coilLossFromDesign(float designXL, float coilQ) {
    return single(ext(designXL) / ext(coilQ));
  }

  static float capacitorReactance(float capPF, float omega) {
    return single(ext(kMinusPicoInverse) / (ext(capPF) * ext(omega)));
  }

  static float steppedCapacitorReactance(float capPF, float omega, float step) {
    return single(ext(kPicoInverse) / (ext(capPF) * ext(omega)) + ext(step));
  }

  static float coilReactance(float indUH, float omega) {
    return single((ext(indUH) * ext(omega)) * ext(kMicro));
  }

  static float seriesSum(float a, float b) { return single(ext(a) + ext(b)); }

  static float reflectionMagnitude(float rin, float xin) {
    const Ext a = A::square(ext(rin) - ext(kReference)) + A::square(ext(xin));
    const Ext b = A::square(ext(rin) + ext(kReference)) + A::square(ext(xin));
    return single(A::sqrt(a / b));
  }

  static float standingWaveRatio(float reflectionMag) {
    return single((ext(kOne) + ext(reflectionMag)) / (ext(kOne) - ext(reflectionMag)));
  }

  static float conductanceSum(float rp1, float rp2) {
    return single(ext(kOne) / ext(rp1) + ext(kOne) / ext(rp2));
  }

  static float conductance(float rp) { return single(ext(kOne) / ext(rp)); }

  static float lossShare(float g1, float gSum) { return single(ext(g1) / ext(gSum)); }

  static float parallelFormResistance(float r, float x) {
    return single(A::square(ext(x)) / ext(r) + ext(r));
  }

  static float r0FromC1(float c1Reactance) {
    return parallelFormResistance(kReference, c1Reactance);
  }

  static float normaliseR0(float r0True) { return single(ext(r0True) / ext(kReference)); }

  static float trueR0(float r0Normalised) { return single(ext(r0Normalised) * ext(kReference)); }

  static float lossPercent(float lossFraction) { return single(ext(lossFraction) * ext(kPercent)); }

  static bool r0Sufficient(float r0True, float loadR) {
    return r0True > kReference && r0True > loadR;
  }

  static float voltageAcrossC1(float r0True) {
    return single(A::sqrt(ext(r0True) * ext(kInputPower) + ext(kMinusPowerTimesReference)));
  }

  static float voltageAcrossC2(float r0True, float loadR, float c2Reactance, float loadX) {
    const Ext centre = A::sqrt((ext(r0True) - ext(loadR)) * ext(kInputPower));
    const Ext loadBranch = ext(c2Reactance) + ext(loadX);  // not stored: no rounding to single
    return single((centre / loadBranch) * ext(c2Reactance));
  }

  static float sourceSeriesReactance(float r0) {
    return single(A::sqrt(ext(r0) * ext(kReference) + ext(kMinusReferenceSquared)));
  }

  static float loadSeriesReactance(float r0, float loadR) {
    return single(A::sqrt((ext(r0) - ext(loadR)) * ext(loadR)));
  }

  static float shuntReactance(float rLow, float r0, float seriesReactance) {
    return single((ext(rLow) * ext(r0)) / ext(seriesReactance));
  }

  static float mergedShuntReactance(float xp1, float xp2) {
    return single((ext(xp1) / (ext(xp1) + ext(xp2))) * ext(xp2));
  }

  static float capacitanceFor(float reactanceMagnitude, float omega) {
    return single(ext(kPicoInverse) / (ext(reactanceMagnitude) * ext(omega)));
  }

  static float inductanceFor(float reactance, float omega) {
    return single((ext(reactance) * ext(kMega)) / ext(omega));
  }
};

}  // namespace peldor::steps
