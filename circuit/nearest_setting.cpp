// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest setting by SWR when nothing matches. With L and C2 held, Zin = Zp + X1 c moves on
// a line as C1's reactance X1 does, and |G|^2 is a ratio of two quadratics in X1: its least
// value in C1's range is at a root of one quadratic or at an end, found exactly. That leaves
// L and C2, taken one inside the other: for each L the least over C2 (a logarithmic grid, then
// golden-section search from its lowest local minima), and over L the same on that profile.
// Valleys of the SWR run aslant in (C2, L) and are nearly flat along C2; a search that steps
// along the axes stalls in them, a nested search does not.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "circuit/complex_division.h"
#include "circuit/golden_section.h"
#include "circuit/parts.h"
#include "circuit/portable_math.h"
#include "circuit/tune.h"

namespace peldor::circuit {

namespace {

constexpr int kMostStarts = 2;
constexpr int kCoilPoints = 32;
constexpr int kCapacitorPoints = 24;
constexpr int kGoldenSteps = 80;
constexpr double kFinestStep = 1e-13;
constexpr double kNoFigure = std::numeric_limits<double>::infinity();

// A point of the (log C2, log L) plane; an axis at the end of its range holds the end itself,
// not the exponential of its logarithm, which may differ from it in the last bits.
struct Point {
  std::array<double, 2> log{};
  std::array<int, 2> atEnd{};  // -1 at the minimum, +1 at the maximum, 0 inside
};

struct Scored {
  double reflection = kNoFigure;  // |G|, which orders settings as the SWR does
  Point point;
  double c1Pf = 0;
};

class SwrSurface {
 public:
  SwrSurface(const Conditions& conditions, const Range& c1, const Range& c2, const Range& coil)
      : conditions_(conditions),
        omega_(angularFrequency(conditions.frequencyMhz)),
        capacitor_(capacitorPerOhm(conditions.q.capacitor)),
        c1_(c1),
        ranges_{c2, coil} {
    for (std::size_t d = 0; d < 2; ++d) {
      low_[d] = portableLog(ranges_[d].min);
      high_[d] = portableLog(ranges_[d].max);
    }
  }

  bool free(std::size_t d) const { return high_[d] > low_[d]; }

  double value(const Point& p, std::size_t d) const {
    if (p.atEnd[d] < 0 || !free(d)) return ranges_[d].min;
    if (p.atEnd[d] > 0) return ranges_[d].max;
    return portableExp(p.log[d]);
  }

  double span(std::size_t d) const { return high_[d] - low_[d]; }

  // The best C1 for the point, and the reflection it leaves.
  Scored score(const Point& p) const {
    const Network held{c1_.min, value(p, 0), value(p, 1)};
    const PartImpedances parts = partImpedances(held, omega_, conditions_.q);
    const Complex branch = parts.c2 + conditions_.loadOhm;
    const Complex zp = quotient(parts.l * branch, parts.l + branch);
    // |zp - z0 + t c|^2 / |zp + z0 + t c|^2 over C1's reactance t.
    const Complex a = zp - conditions_.z0Ohm;
    const Complex b = zp + conditions_.z0Ohm;
    const double k = std::norm(capacitor_);
    const double ra = (a * std::conj(capacitor_)).real();
    const double rb = (b * std::conj(capacitor_)).real();
    const auto reflectionAt = [&](double t) {
      return std::sqrt(std::norm(a + t * capacitor_) / std::norm(b + t * capacitor_));
    };
    Scored best{kNoFigure, p, c1_.min};
    const auto offer = [&](double t, double c1Pf) {
      const double r = reflectionAt(t);
      if (r < best.reflection) {
        best.reflection = r;
        best.c1Pf = c1Pf;
      }
    };
    const double tLow = capacitorReactance(c1_.max, omega_);
    const double tHigh = capacitorReactance(c1_.min, omega_);
    offer(tLow, c1_.max);
    offer(tHigh, c1_.min);
    // The derivative's zeros: k (rb - ra) t^2 + k (|b|^2 - |a|^2) t + (ra |b|^2 - rb |a|^2).
    const double q2 = k * (rb - ra);
    const double q1 = k * (std::norm(b) - std::norm(a));
    const double q0 = ra * std::norm(b) - rb * std::norm(a);
    const auto inside = [&](double t) {
      // So near an end that the end is as good to the last bits, the end itself.
      if (t > tLow * (1 + 1e-9) && t < tHigh * (1 - 1e-9))
        offer(t, capacitanceForReactance(t, omega_));
    };
    if (q2 == 0) {
      if (q1 != 0) inside(-q0 / q1);
    } else if (const double disc = q1 * q1 - 4 * q2 * q0; disc >= 0) {
      const double half = -0.5 * (q1 + std::copysign(std::sqrt(disc), q1));
      inside(half / q2);
      if (half != 0) inside(q0 / half);
    }
    if (std::isnan(best.reflection)) best.reflection = kNoFigure;
    return best;
  }

  // The least reflection along one axis, the other held as p has it: the grid's lowest local
  // minima refined by golden-section search, the ends of the range taken as they are.
  template <typename Score>
  Scored leastAlong(std::size_t d, Point p, int points, Score value) const {
    if (!free(d)) return value(p);
    std::vector<Scored> grid;
    grid.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
      p.log[d] = low_[d] + span(d) * i / (points - 1);
      p.atEnd[d] = i == 0 ? -1 : i == points - 1 ? 1 : 0;
      grid.push_back(value(p));
    }
    std::vector<std::size_t> minima;
    for (std::size_t i = 0; i < grid.size(); ++i) {
      const bool lowerThanBefore = i == 0 || grid[i].reflection <= grid[i - 1].reflection;
      const bool lowerThanAfter =
          i + 1 == grid.size() || grid[i].reflection <= grid[i + 1].reflection;
      if (lowerThanBefore && lowerThanAfter) minima.push_back(i);
    }
    std::sort(minima.begin(), minima.end(), [&](std::size_t a, std::size_t b) {
      return grid[a].reflection < grid[b].reflection;
    });
    Scored best = grid[minima.front()];
    for (std::size_t m = 0; m < std::min<std::size_t>(kMostStarts, minima.size()); ++m) {
      const std::size_t i = minima[m];
      const Scored refined = golden(d, grid[i > 0 ? i - 1 : i].point,
                                    grid[std::min(i + 1, grid.size() - 1)].point, value);
      if (refined.reflection < best.reflection) best = refined;
    }
    // A bottom against an end of the range is the end itself, which golden sections only
    // near: taken where it is as good to the rounding of the reflection.
    for (const int side : {-1, 1}) {
      const double end = side < 0 ? low_[d] : high_[d];
      if (best.point.atEnd[d] != 0 || !(std::fabs(best.point.log[d] - end) <= 1e-6 * span(d)))
        continue;
      Point there = best.point;
      there.log[d] = end;
      there.atEnd[d] = side;
      const Scored atEnd = value(there);
      if (atEnd.reflection <= best.reflection * (1 + 1e-12)) best = atEnd;
    }
    return best;
  }

  // Golden-section search along axis d between two points of it; the ends themselves are the
  // grid's to offer.
  template <typename Score>
  Scored golden(std::size_t d, Point from, Point to, Score value) const {
    const auto at = [&](double x) {
      Point p = from;
      p.log[d] = x;
      p.atEnd[d] = 0;
      return value(p);
    };
    return goldenSection(
               from.log[d], to.log[d], kGoldenSteps, kFinestStep, at,
               [](const Scored& a, const Scored& b) { return a.reflection <= b.reflection; })
        .value;
  }

  // The least reflection over C2 and L.
  Scored least() const {
    return leastAlong(1, Point{}, kCoilPoints, [&](const Point& p) {
      return leastAlong(0, p, kCapacitorPoints, [&](const Point& q) { return score(q); });
    });
  }

  Network network(const Scored& s) const { return {s.c1Pf, value(s.point, 0), value(s.point, 1)}; }

 private:
  const Conditions& conditions_;
  double omega_;
  Complex capacitor_;
  Range c1_;
  std::array<Range, 2> ranges_;
  std::array<double, 2> low_{};
  std::array<double, 2> high_{};
};

}  // namespace

Network nearestBySwr(const Conditions& conditions, const Tuner& tuner) {
  std::vector<Range> coils;
  if (tuner.lTapsUh.empty())
    coils.push_back(tuner.lUh);
  else
    for (const double tap : tuner.lTapsUh) coils.push_back({tap, tap});
  std::optional<Network> best;
  double bestReflection = kNoFigure;
  for (const Range& coil : coils) {
    const SwrSurface surface(conditions, tuner.c1Pf, tuner.c2Pf, coil);
    const Scored candidate = surface.least();
    if (!best || candidate.reflection < bestReflection) {
      best = surface.network(candidate);
      bestReflection = candidate.reflection;
    }
  }
  return *best;
}

}  // namespace peldor::circuit
