// SPDX-License-Identifier: GPL-3.0-or-later
// The exact match with one part held, as one real equation in one unknown reactance t:
// Re(A / (W + k t)) = B. The impedance seen through a part is a Moebius function of the part's
// reactance, and its real part is constant on a circle, so the equation is a quadratic in t.
// Internal to the engine's solvers and searches.
#pragma once

#include <array>
#include <optional>

#include "circuit/types.h"

namespace peldor::circuit {

struct RealPartEquation {
  Complex a;
  Complex w;
  Complex k;
  double b = 0;
};

struct Quadratic {
  double q2 = 0;
  double q1 = 0;
  double q0 = 0;

  double discriminant() const { return q1 * q1 - 4 * q2 * q0; }
};

// |W + k t|^2 times the equation.
Quadratic quadraticOf(const RealPartEquation& equation);

// The real roots, ascending; none when the discriminant is negative.
struct Roots {
  std::array<double, 2> values{};
  int count = 0;
};
Roots realRoots(const Quadratic& quadratic);

// The equation for C2's reactance with the coil held at coilReactance.
RealPartEquation coilHeldEquation(double coilReactance, const Conditions& conditions);

// The two roots with the coil held, as networks: slot 0 the quadratic formula's -sqrt root,
// slot 1 its +sqrt root, so that along L each slot traces one branch between folds, through
// C2 = 0 and C2 = infinity alike. A slot is empty where its root gives no positive C1 and C2;
// both are where the discriminant is negative.
struct CoilHeldBranches {
  std::array<std::optional<Network>, 2> networks;
  double discriminant = 0;
};
// Newton steps take the roots to the last bits; a scan that only compares them can skip those.
enum class RootPolish { Newton, None };
CoilHeldBranches coilHeldBranches(double lUh, const Conditions& conditions,
                                  RootPolish polish = RootPolish::Newton);

}  // namespace peldor::circuit
