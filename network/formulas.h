// SPDX-License-Identifier: GPL-3.0-or-later
// The exact single-precision formulas: pure functions of their arguments, evaluated in the
// 64-bit-significand extended format and rounded to single once, when the result is stored.
// Each function below is one stored step of a routine (or, for parallelCombine and
// seriesToParallel, a whole routine of its own that touches nothing but its arguments).
#pragma once

namespace peldor {

struct Impedance {
  float r;
  float x;
};

// The square x^2: 2 raised to 2 log2 |x| in the extended format.
long double square(long double x);

Impedance parallelCombine(float ra, float xa, float rb, float xb);
float seriesToParallel(float r, float x);

// The two stores of the manual rule for omega, and the one product of the design rule.
float megahertzToHertz(float frequencyMHz);
float hertzToOmega(float hertz);
float designOmega(float frequencyMHz);

// coilLossR from the coil's values, and from the designed coil reactance.
float coilLossFromCoil(float omega, float indUH, float coilQ);
float coilLossFromDesign(float designXL, float coilQ);

// Reactances at omega: a capacitor from pF, a coil from uH.
float capacitorReactance(float capPF, float omega);
float coilReactance(float indUH, float omega);
// The magnitude of a capacitor's reactance at omega grown by `step` ohms, in one rounding.
float steppedCapacitorReactance(float capPF, float omega, float step);

// a + b, one rounding: the series sum of two reactances.
float seriesSum(float a, float b);

// The reflection coefficient of rin + j xin against 50 ohms, and the SWR it gives.
float reflectionMagnitude(float rin, float xin);
float standingWaveRatio(float reflectionMag);

// The loss steps: 1/rp1 + 1/rp2, the reciprocal 1/r, and the share g1 / gSum.
float conductanceSum(float rp1, float rp2);
float conductance(float rp);
float lossShare(float g1, float gSum);
// The loss share as a percentage.
float lossPercent(float lossFraction);

// r + x^2 / r with the extended x^2: the resistance of r + jx in parallel form. R0 implied by
// C1 (the 50 ohm source in series with C1) is one; R0 normalised to 50 ohms, and back.
float parallelFormResistance(float r, float x);
float r0FromC1(float c1Reactance);
float normaliseR0(float r0True);
float trueR0(float r0Normalised);
// The R0 test: R0 above both 50 ohms and the load resistance, strictly.
bool r0Sufficient(float r0True, float loadR);

// RMS voltages across C1 and C2 for 100 W into the network.
float voltageAcrossC1(float r0True);
float voltageAcrossC2(float r0True, float loadR, float c2Reactance, float loadX);

// The design steps. The L-section series reactance on the 50 ohm side, sqrt(50 (R0 - 50)), and
// on the load side, sqrt((R0 - Rload) Rload); the shunt reactance rLow R0 / xSeries; the two
// shunt reactances merged into one coil; the capacitance and inductance for a reactance.
float sourceSeriesReactance(float r0);
float loadSeriesReactance(float r0, float loadR);
float shuntReactance(float rLow, float r0, float seriesReactance);
float mergedShuntReactance(float xp1, float xp2);
float capacitanceFor(float reactanceMagnitude, float omega);
float inductanceFor(float reactance, float omega);

}  // namespace peldor
