// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest setting by SWR when nothing matches. With L and C2 held, Zin = Zp + X1 c moves on
// a line as C1's reactance X1 does, and |G|^2 is a ratio of two quadratics in X1: its least
// value in C1's range is at a root of one quadratic or at an end, found exactly. That leaves
// two dimensions, L and C2: a logarithmic grid over them finds the basins, and a compass
// search from each of the grid's local minima, in logarithmic steps that halve when no move
// helps, goes down to the bottom of each. The best bottom is the answer.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "circuit/parts.h"
#include "circuit/tune.h"

namespace peldor::circuit {

namespace {

constexpr int kMostStarts = 8;
constexpr int kMaxCompassSteps = 4000;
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
      low_[d] = std::log(ranges_[d].min);
      high_[d] = std::log(ranges_[d].max);
    }
  }

  bool free(std::size_t d) const { return high_[d] > low_[d]; }
  int pointsAlong(std::size_t d) const {
    if (!free(d)) return 1;
    return free(1 - d) ? 40 : 400;
  }

  double value(const Point& p, std::size_t d) const {
    if (p.atEnd[d] < 0 || !free(d)) return ranges_[d].min;
    if (p.atEnd[d] > 0) return ranges_[d].max;
    return std::exp(p.log[d]);
  }

  Point gridPoint(const std::array<int, 2>& index) const {
    Point p;
    for (std::size_t d = 0; d < 2; ++d) {
      const int last = pointsAlong(d) - 1;
      p.log[d] = last == 0 ? low_[d] : low_[d] + (high_[d] - low_[d]) * index[d] / last;
      p.atEnd[d] = index[d] == 0 ? -1 : index[d] == last ? 1 : 0;
    }
    return p;
  }

  // The point moved along one axis, held inside the range.
  Point moved(Point p, std::size_t d, double step) const {
    p.log[d] += step;
    p.atEnd[d] = 0;
    if (p.log[d] <= low_[d]) {
      p.log[d] = low_[d];
      p.atEnd[d] = -1;
    } else if (p.log[d] >= high_[d]) {
      p.log[d] = high_[d];
      p.atEnd[d] = 1;
    }
    return p;
  }

  double span(std::size_t d) const { return high_[d] - low_[d]; }

  // The best C1 for the point, and the reflection it leaves.
  Scored score(const Point& p) const {
    const Network held{c1_.min, value(p, 0), value(p, 1)};
    const PartImpedances parts = partImpedances(held, omega_, conditions_.q);
    const Complex branch = parts.c2 + conditions_.loadOhm;
    const Complex zp = parts.l * branch / (parts.l + branch);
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

  // Moves along one axis at a time while that lowers the reflection; halves the steps when
  // nothing does.
  Scored descend(Scored at) const {
    std::array<double, 2> step{};
    for (std::size_t d = 0; d < 2; ++d)
      step[d] = free(d) ? span(d) / std::max(1, pointsAlong(d) - 1) : 0;
    for (int iteration = 0; iteration < kMaxCompassSteps; ++iteration) {
      bool moved = false;
      for (std::size_t d = 0; d < 2; ++d) {
        if (!free(d)) continue;
        for (const double direction : {1.0, -1.0}) {
          const Scored trial = score(this->moved(at.point, d, direction * step[d]));
          if (trial.reflection < at.reflection) {
            at = trial;
            moved = true;
          }
        }
      }
      if (moved) continue;
      double largest = 0;
      for (double& s : step) largest = std::max(largest, s *= 0.5);
      if (largest < kFinestStep) break;
    }
    // A bottom against an end of a range is the end itself, which the halved steps only near:
    // taken where it is as good to the rounding of the reflection.
    for (std::size_t d = 0; d < 2; ++d) {
      if (!free(d)) continue;
      for (const int side : {-1, 1}) {
        const double end = side < 0 ? low_[d] : high_[d];
        if (at.point.atEnd[d] == side || !(std::fabs(at.point.log[d] - end) <= 1e-6 * span(d)))
          continue;
        Point there = at.point;
        there.log[d] = end;
        there.atEnd[d] = side;
        const Scored trial = score(there);
        if (trial.reflection <= at.reflection * (1 + 1e-12)) at = trial;
      }
    }
    return at;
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

// The best of the descents from the grid's local minima (the lowest few of them).
Scored nearestOn(const SwrSurface& surface) {
  const int n0 = surface.pointsAlong(0);
  const int n1 = surface.pointsAlong(1);
  std::vector<Scored> grid;
  grid.reserve(static_cast<std::size_t>(n0 * n1));
  for (int i = 0; i < n0; ++i)
    for (int j = 0; j < n1; ++j) grid.push_back(surface.score(surface.gridPoint({i, j})));
  const auto at = [&](int i, int j) {
    return grid[static_cast<std::size_t>(i * n1 + j)].reflection;
  };
  std::vector<Scored> minima;
  for (int i = 0; i < n0; ++i)
    for (int j = 0; j < n1; ++j) {
      bool lowest = true;
      for (int di = -1; di <= 1 && lowest; ++di)
        for (int dj = -1; dj <= 1 && lowest; ++dj) {
          const int a = i + di;
          const int b = j + dj;
          if ((di != 0 || dj != 0) && a >= 0 && a < n0 && b >= 0 && b < n1 && at(a, b) < at(i, j))
            lowest = false;
        }
      if (lowest) minima.push_back(grid[static_cast<std::size_t>(i * n1 + j)]);
    }
  const auto byReflection = [](const Scored& a, const Scored& b) {
    return a.reflection < b.reflection;
  };
  const auto starts = std::min<std::ptrdiff_t>(kMostStarts, std::ssize(minima));
  std::partial_sort(minima.begin(), minima.begin() + starts, minima.end(), byReflection);
  Scored best = *std::min_element(grid.begin(), grid.end(), byReflection);
  for (std::ptrdiff_t s = 0; s < starts; ++s) {
    const Scored bottom = surface.descend(minima[static_cast<std::size_t>(s)]);
    if (bottom.reflection < best.reflection) best = bottom;
  }
  return best;
}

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
    const Scored candidate = nearestOn(surface);
    if (!best || candidate.reflection < bestReflection) {
      best = surface.network(candidate);
      bestReflection = candidate.reflection;
    }
  }
  return *best;
}

}  // namespace peldor::circuit
