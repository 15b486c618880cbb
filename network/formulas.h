// The exact single-precision formulas: pure functions of their arguments, evaluated in the
// 64-bit-significand extended format and rounded to single once, when the result is stored.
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

}  // namespace peldor
