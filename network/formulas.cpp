// The network's formulas, step by step: each operand is widened to the extended format before
// the first operation, the step is evaluated there in the order the program gives, and the
// result is rounded to single once, when it is stored.
#include "network/formulas.h"

#include <cmath>
#include <limits>

namespace peldor {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the figures need the 80-bit extended format with a 64-bit significand");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<long double>::is_iec559,
              "a quotient without a finite value must come out as an IEEE infinity or NaN");

namespace {

using Ext = long double;

// The constants as the program holds them, stored singles.
constexpr float kReference = 50.0f;
constexpr float kMinusReferenceSquared = -2500.0f;
constexpr float kPicoInverse = 999999995904.0f;        // 1e12 as a single
constexpr float kMinusPicoInverse = -999999995904.0f;  // -1e12 as a single
constexpr float kMicro = 9.99999997e-07f;              // 1e-6 as a single
constexpr float kMega = 1000000.0f;
constexpr float kTwoPi = 6.28318f;  // 6.283180236816406
constexpr float kTwoPiMega = 6283180.0f;
constexpr float kInputPower = 100.0f;  // watts
constexpr float kMinusPowerTimesReference = -5000.0f;
constexpr float kOne = 1.0f;

Ext ext(float v) {
  return static_cast<Ext>(v);
}

// The store. Every value beyond the single range becomes an infinity of its sign and NaN stays
// NaN (IEEE conversion, round to nearest), so nothing here depends on finite inputs.
float single(Ext v) {
  return static_cast<float>(v);
}

}  // namespace

long double square(long double x) {
  if (x == 0) return 0;
  return exp2l(2 * log2l(fabsl(x)));
}

Impedance parallelCombine(float ra, float xa, float rb, float xb) {
  const float sr = single(ext(ra) + ext(rb));
  const float sx = single(ext(xa) + ext(xb));
  const float d = single(ext(sr) * ext(sr) + ext(sx) * ext(sx));
  const float u = single((ext(sr) * ext(rb) + ext(sx) * ext(xb)) / ext(d));
  const float v = single((ext(sr) * ext(xb) - ext(sx) * ext(rb)) / ext(d));
  const float r = single(ext(u) * ext(ra) - ext(v) * ext(xa));
  const float x = single(ext(ra) * ext(v) + ext(u) * ext(xa));
  return {r, x};
}

float seriesToParallel(float r, float x) {
  const float t = single((ext(x) / (ext(r) * ext(r))) * ext(x));
  return single((ext(t) + ext(kOne)) * ext(r));
}

float megahertzToHertz(float frequencyMHz) {
  return single(ext(frequencyMHz) * ext(kMega));
}

float hertzToOmega(float hertz) {
  return single(ext(kTwoPi) * ext(hertz));
}

float designOmega(float frequencyMHz) {
  return single(ext(frequencyMHz) * ext(kTwoPiMega));
}

float coilLossFromCoil(float omega, float indUH, float coilQ) {
  return single(((ext(omega) * ext(indUH)) * ext(kMicro)) / ext(coilQ));
}

float coilLossFromDesign(float designXL, float coilQ) {
  return single(ext(designXL) / ext(coilQ));
}

float capacitorReactance(float capPF, float omega) {
  return single(ext(kMinusPicoInverse) / (ext(capPF) * ext(omega)));
}

float coilReactance(float indUH, float omega) {
  return single((ext(indUH) * ext(omega)) * ext(kMicro));
}

float seriesSum(float a, float b) {
  return single(ext(a) + ext(b));
}

float reflectionMagnitude(float rin, float xin) {
  const Ext a = square(ext(rin) - ext(kReference)) + square(ext(xin));
  const Ext b = square(ext(rin) + ext(kReference)) + square(ext(xin));
  return single(sqrtl(a / b));
}

float standingWaveRatio(float reflectionMag) {
  return single((ext(kOne) + ext(reflectionMag)) / (ext(kOne) - ext(reflectionMag)));
}

float conductanceSum(float rp1, float rp2) {
  return single(ext(kOne) / ext(rp1) + ext(kOne) / ext(rp2));
}

float conductance(float rp) {
  return single(ext(kOne) / ext(rp));
}

float lossShare(float g1, float gSum) {
  return single(ext(g1) / ext(gSum));
}

float r0FromC1(float c1Reactance) {
  return single(square(ext(c1Reactance)) / ext(kReference) + ext(kReference));
}

float normaliseR0(float r0True) {
  return single(ext(r0True) / ext(kReference));
}

bool r0Sufficient(float r0True, float loadR) {
  return r0True > kReference && r0True > loadR;
}

float voltageAcrossC1(float r0True) {
  return single(sqrtl(ext(r0True) * ext(kInputPower) + ext(kMinusPowerTimesReference)));
}

float voltageAcrossC2(float r0True, float loadR, float c2Reactance, float loadX) {
  const Ext centre = sqrtl((ext(r0True) - ext(loadR)) * ext(kInputPower));
  const Ext loadBranch = ext(c2Reactance) + ext(loadX);  // not stored: no rounding to single
  return single((centre / loadBranch) * ext(c2Reactance));
}

float sourceSeriesReactance(float r0) {
  return single(sqrtl(ext(r0) * ext(kReference) + ext(kMinusReferenceSquared)));
}

float loadSeriesReactance(float r0, float loadR) {
  return single(sqrtl((ext(r0) - ext(loadR)) * ext(loadR)));
}

float shuntReactance(float rLow, float r0, float seriesReactance) {
  return single((ext(rLow) * ext(r0)) / ext(seriesReactance));
}

float mergedShuntReactance(float xp1, float xp2) {
  return single((ext(xp1) / (ext(xp1) + ext(xp2))) * ext(xp2));
}

float capacitanceFor(float reactanceMagnitude, float omega) {
  return single(ext(kPicoInverse) / (ext(reactanceMagnitude) * ext(omega)));
}

float inductanceFor(float reactance, float omega) {
  return single((ext(reactance) * ext(kMega)) / ext(omega));
}

}  // namespace peldor
