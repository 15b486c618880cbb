// SPDX-License-Identifier: GPL-3.0-or-later
// The network's formulas in the build's extended arithmetic: the x87's long double natively,
// binary128 with the extended x^2 in WebAssembly.
#include "network/formulas.h"

#include <limits>

#include "network/arithmetic.h"
#include "network/formula_steps.h"

namespace peldor {

#ifdef __EMSCRIPTEN__
static_assert(std::numeric_limits<long double>::digits == 113, "WebAssembly's binary128");
#else
// A platform whose long double is a plain 64-bit double has 53 digits here and stops at compile
// time instead of giving slightly different figures.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the figures need the 80-bit extended format with a 64-bit significand");
#endif
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<long double>::is_iec559,
              "a quotient without a finite value must come out as an IEEE infinity or NaN");

namespace {
using Steps = steps::Formulas<BuildArithmetic>;
}  // namespace

// Picks the implementation by build; the soft one first rounds x to a 64-bit significand, since
// binary128 can hold more bits than that.
long double square(long double x) {
#ifdef __EMSCRIPTEN__
  return soft::square(x);
#else
  return X87Arithmetic::square(x);
#endif
}

// Computes Za (Zb / (Za + Zb)), storing the sum, its squared magnitude and the quotient as singles
// on the way; 50 with 50 ohms gives a quotient of 0.5 and so 25.
Impedance parallelCombine(float ra, float xa, float rb, float xb) {
  return Steps::parallelCombine(ra, xa, rb, xb);
}

// (x^2 / r^2 + 1) r with plain products, not the extended x^2 of parallelFormResistance; r = 50, x
// = 100 gives 5 times 50, 250 ohms.
float seriesToParallel(float r, float x) {
  return Steps::seriesToParallel(r, x);
}

float megahertzToHertz(float frequencyMHz) {
  return Steps::megahertzToHertz(frequencyMHz);
}

// Takes the already rounded hertz, so the two-step omega can differ in its last bit from
// designOmega's single product.
float hertzToOmega(float hertz) {
  return Steps::hertzToOmega(hertz);
}

float designOmega(float frequencyMHz) {
  return Steps::designOmega(frequencyMHz);
}

float coilLossFromCoil(float omega, float indUH, float coilQ) {
  return Steps::coilLossFromCoil(omega, indUH, coilQ);
}

float coilLossFromDesign(float designXL, float coilQ) {
  return Steps::coilLossFromDesign(designXL, coilQ);
}

// The result is negative, while capacitanceFor takes a positive magnitude.
float capacitorReactance(float capPF, float omega) {
  return Steps::capacitorReactance(capPF, omega);
}

float coilReactance(float indUH, float omega) {
  return Steps::coilReactance(indUH, omega);
}

float steppedCapacitorReactance(float capPF, float omega, float step) {
  return Steps::steppedCapacitorReactance(capPF, omega, step);
}

float seriesSum(float a, float b) {
  return Steps::seriesSum(a, b);
}

float reflectionMagnitude(float rin, float xin) {
  return Steps::reflectionMagnitude(rin, xin);
}

// A magnitude of 0.5 gives 3; total reflection, 1, divides by zero and gives infinity.
float standingWaveRatio(float reflectionMag) {
  return Steps::standingWaveRatio(reflectionMag);
}

float conductanceSum(float rp1, float rp2) {
  return Steps::conductanceSum(rp1, rp2);
}

float conductance(float rp) {
  return Steps::conductance(rp);
}

float lossShare(float g1, float gSum) {
  return Steps::lossShare(g1, gSum);
}

float lossPercent(float lossFraction) {
  return Steps::lossPercent(lossFraction);
}

float parallelFormResistance(float r, float x) {
  return Steps::parallelFormResistance(r, x);
}

float r0FromC1(float c1Reactance) {
  return Steps::r0FromC1(c1Reactance);
}

float normaliseR0(float r0True) {
  return Steps::normaliseR0(r0True);
}

float trueR0(float r0Normalised) {
  return Steps::trueR0(r0Normalised);
}

// A NaN on either side compares false, so analyseLoss then takes its alarm branch.
bool r0Sufficient(float r0True, float loadR) {
  return Steps::r0Sufficient(r0True, loadR);
}

// sqrt(100 R0 - 5000): R0 = 200 gives about 122.5 V. Below 50 ohms the root is NaN, hence the
// r0Sufficient test beforehand.
float voltageAcrossC1(float r0True) {
  return Steps::voltageAcrossC1(r0True);
}

// C2's share of the voltage over C2 and loadX in series; both reactances keep their signs.
float voltageAcrossC2(float r0True, float loadR, float c2Reactance, float loadX) {
  return Steps::voltageAcrossC2(r0True, loadR, c2Reactance, loadX);
}

// Inverse of r0FromC1: R0 = 200 gives about 86.6 ohms, which leads back to 200.
float sourceSeriesReactance(float r0) {
  return Steps::sourceSeriesReactance(r0);
}

float loadSeriesReactance(float r0, float loadR) {
  return Steps::loadSeriesReactance(r0, loadR);
}

float shuntReactance(float rLow, float r0, float seriesReactance) {
  return Steps::shuntReactance(rLow, r0, seriesReactance);
}

// Divides before multiplying; the order fixes the intermediate roundings.
float mergedShuntReactance(float xp1, float xp2) {
  return Steps::mergedShuntReactance(xp1, xp2);
}

float capacitanceFor(float reactanceMagnitude, float omega) {
  return Steps::capacitanceFor(reactanceMagnitude, omega);
}

float inductanceFor(float reactance, float omega) {
  return Steps::inductanceFor(reactance, omega);
}

}  // namespace peldor
