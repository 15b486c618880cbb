// SPDX-License-Identifier: GPL-3.0-or-later
// The three solvers. Each sets up Re(A / (W + k t)) = B for its unknown, keeps the roots that
// give positive parts, finds the remaining part from the imaginary part, and polishes the pair
// with Newton steps on the complex mismatch Zin - Z0, which takes the roots to the last bits.
#include "circuit/exact_match.h"

#include <cmath>
#include <optional>

#include "circuit/complex_division.h"
#include "circuit/match_equation.h"
#include "circuit/parts.h"

namespace peldor::circuit {

namespace {

constexpr Complex kJ{0, 1};

// The three reactance magnitudes of a setting, in ohms.
struct Reactances {
  double c1 = 0;
  double l = 0;
  double c2 = 0;
};

enum class Held { C1, Coil, C2 };

// The per-ohm impedances and constants of one solve.
struct Setting {
  double omega;
  Complex capacitor;  // |X| (1/Qc - j) per ohm
  Complex coil;       // X (1/QL + j) per ohm
  Complex load;
  double z0;
  // Re(c Zp) = Z0 is the match once C1's reactance is taken from Im(Zp), c = 1 - j/Qc.
  Complex realPartWeight;

  explicit Setting(const Conditions& conditions)
      : omega(angularFrequency(conditions.frequencyMhz)),
        capacitor(capacitorPerOhm(conditions.q.capacitor)),
        coil(coilPerOhm(conditions.q.coil)),
        load(conditions.loadOhm),
        z0(conditions.z0Ohm),
        realPartWeight(1, -1 / conditions.q.capacitor) {}

  // The setting for x, with the held part exactly at the value it was given.
  Network network(const Reactances& x, Held held, double heldValue) const {
    Network n{capacitanceForReactance(x.c1, omega), capacitanceForReactance(x.c2, omega),
              inductanceForReactance(x.l, omega)};
    (held == Held::C1 ? n.c1Pf : held == Held::C2 ? n.c2Pf : n.lUh) = heldValue;
    return n;
  }
};

bool positive(const Reactances& x) {
  return x.c1 > 0 && x.l > 0 && x.c2 > 0 && std::isfinite(x.c1) && std::isfinite(x.l) &&
         std::isfinite(x.c2);
}

// Newton steps on the two free reactances; each step is kept only when it lowers |Zin - Z0|.
Reactances polished(Reactances x, Held held, const Setting& s) {
  const auto mismatch = [&](const Reactances& r) {
    const Complex zc = r.l * s.coil;
    const Complex zb = r.c2 * s.capacitor + s.load;
    return r.c1 * s.capacitor + quotient(zc * zb, zc + zb) - s.z0;
  };
  Complex error = mismatch(x);
  for (int step = 0; step < 4 && error != Complex{}; ++step) {
    const Complex zc = x.l * s.coil;
    const Complex zb = x.c2 * s.capacitor + s.load;
    const Complex coilShare = quotient(zb, zc + zb);
    const Complex branchShare = quotient(zc, zc + zb);
    const Complex byC1 = s.capacitor;
    const Complex byCoil = s.coil * coilShare * coilShare;
    const Complex byC2 = s.capacitor * branchShare * branchShare;
    const Complex p = held == Held::C1 ? byCoil : byC1;
    const Complex q = held == Held::C2 ? byCoil : byC2;
    const double det = p.real() * q.imag() - q.real() * p.imag();
    if (det == 0) break;
    const double du = (-error.real() * q.imag() + q.real() * error.imag()) / det;
    const double dv = (-p.real() * error.imag() + error.real() * p.imag()) / det;
    Reactances next = x;
    double& u = held == Held::C1 ? next.l : next.c1;
    double& v = held == Held::C2 ? next.l : next.c2;
    u += du;
    v += dv;
    const Complex nextError = mismatch(next);
    if (!(std::norm(nextError) < std::norm(error))) break;
    x = next;
    error = nextError;
  }
  return x;
}

void keep(Matches& matches, const Reactances& x, Held held, double heldValue, const Setting& s) {
  if (!positive(x)) return;
  const Reactances final = polished(x, held, s);
  if (positive(final)) matches.settings[matches.count++] = s.network(final, held, heldValue);
}

// C1's reactance from the shunt impedance: Zin's imaginary part must vanish.
double c1ReactanceFor(const Reactances& x, const Setting& s) {
  const Complex zc = x.l * s.coil;
  const Complex zb = x.c2 * s.capacitor + s.load;
  return quotient(zc * zb, zc + zb).imag();
}

}  // namespace

Quadratic quadraticOf(const RealPartEquation& e) {
  const double kk = std::norm(e.k);
  const double wk = (e.w * std::conj(e.k)).real();
  return {e.b * kk, 2 * e.b * wk - (e.a * std::conj(e.k)).real(),
          e.b * std::norm(e.w) - (e.a * std::conj(e.w)).real()};
}

Roots realRoots(const Quadratic& q) {
  Roots roots;
  if (q.q2 == 0) {
    if (q.q1 != 0) roots.values[roots.count++] = -q.q0 / q.q1;
    return roots;
  }
  const double discriminant = q.discriminant();
  if (discriminant < 0) return roots;
  const double half = -0.5 * (q.q1 + std::copysign(std::sqrt(discriminant), q.q1));
  double first = half / q.q2;
  double second = half != 0 ? q.q0 / half : first;
  if (second < first) std::swap(first, second);
  roots.values = {first, second};
  roots.count = 2;
  return roots;
}

RealPartEquation coilHeldEquation(double coilReactance, const Conditions& conditions) {
  const Setting s(conditions);
  const Complex zc = coilReactance * s.coil;
  const Complex c = s.realPartWeight;
  return {c * zc * zc, s.load + zc, s.capacitor, (c * zc).real() - s.z0};
}

// The two roots as the quadratic formula's -sqrt and +sqrt, each in the form that does not
// cancel. Along L each is continuous wherever the discriminant is positive: through a root at
// infinite X (the leading coefficient crossing zero) and through a root at X = 0, where an
// order by X or by 1/X would swap them.
std::array<double, 2> signedRoots(const Quadratic& q) {
  const double root = std::sqrt(q.discriminant());
  if (q.q1 > 0) return {(-q.q1 - root) / (2 * q.q2), 2 * q.q0 / (-q.q1 - root)};
  return {2 * q.q0 / (-q.q1 + root), (-q.q1 + root) / (2 * q.q2)};
}

CoilHeldBranches coilHeldBranches(double lUh, const Conditions& conditions, RootPolish polish) {
  const Setting s(conditions);
  const double coil = coilReactance(lUh, s.omega);
  const Quadratic quadratic = quadraticOf(coilHeldEquation(coil, conditions));
  CoilHeldBranches branches;
  branches.discriminant = quadratic.discriminant();
  if (!(branches.discriminant >= 0)) return branches;
  const std::array<double, 2> c2 = signedRoots(quadratic);
  for (std::size_t i = 0; i < 2; ++i) {
    Reactances x{0, coil, c2[i]};
    x.c1 = c1ReactanceFor(x, s);
    if (!positive(x)) continue;
    if (polish == RootPolish::Newton) x = polished(x, Held::Coil, s);
    branches.networks[i] = s.network(x, Held::Coil, lUh);
  }
  return branches;
}

Matches matchesWithCoil(double lUh, const Conditions& conditions) {
  Matches matches;
  for (const std::optional<Network>& branch : coilHeldBranches(lUh, conditions).networks)
    if (branch) matches.settings[matches.count++] = *branch;
  return matches;
}

Matches matchesWithC2(double c2Pf, const Conditions& conditions) {
  const Setting s(conditions);
  const double c2 = capacitorReactance(c2Pf, s.omega);
  const Complex zb = c2 * s.capacitor + s.load;
  const Complex c = s.realPartWeight;
  const Roots roots = realRoots(quadraticOf({c * zb * zb, zb, s.coil, (c * zb).real() - s.z0}));
  Matches matches;
  for (int i = 0; i < roots.count; ++i) {
    Reactances x{0, roots.values[static_cast<std::size_t>(i)], c2};
    x.c1 = c1ReactanceFor(x, s);
    keep(matches, x, Held::C2, c2Pf, s);
  }
  return matches;
}

Matches matchesWithC1(double c1Pf, const Conditions& conditions) {
  const Setting s(conditions);
  const double c1 = capacitorReactance(c1Pf, s.omega);
  // The shunt part must present Z0 - Z_C1; in admittances the coil's 1/X_L is the unknown.
  const Complex target = quotient(1.0, s.z0 - c1 * s.capacitor);
  const Complex a = -kJ * std::conj(s.capacitor);
  const Roots roots =
      realRoots(quadraticOf({a, target, quotient(-1.0, s.coil), (a * s.load).real()}));
  Matches matches;
  for (int i = 0; i < roots.count; ++i) {
    const double coilSusceptance = roots.values[static_cast<std::size_t>(i)];
    const Complex branch = quotient(1.0, target - quotient(coilSusceptance, s.coil));
    keep(matches, {c1, 1 / coilSusceptance, quotient(branch - s.load, s.capacitor).real()},
         Held::C1, c1Pf, s);
  }
  return matches;
}

}  // namespace peldor::circuit
