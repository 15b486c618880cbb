// SPDX-License-Identifier: GPL-3.0-or-later
// The reference's model and scans. With the coil held, Zin = Z0 asks the shunt part to present
// Zp = Z0 - X1 c (c = 1/Qc - j, C1's impedance per ohm); then the load branch must present
// 1 / (1/Zp - 1/Zcoil), which must equal ZL + X2 c with X2 real and positive. The imaginary
// part of (that - ZL) / c is a real function of X1 alone; its sign changes, bisected, are the
// matches. (The engine solves the same problem as a quadratic in C2's reactance.)
#include "tests/circuit/tune_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace peldor::reference {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Log-spaced points from low to high, both ends exact.
std::vector<double> logPoints(double low, double high, int count) {
  std::vector<double> points;
  if (count <= 1 || !(high > low)) return {low};
  for (int i = 0; i < count; ++i)
    points.push_back(i == 0           ? low
                     : i == count - 1 ? high
                                      : low * std::pow(high / low, i / (count - 1.0)));
  return points;
}

}  // namespace

Model::Model(const circuit::Conditions& conditions, const circuit::Tuner& tuner)
    : conditions_(conditions),
      tuner_(tuner),
      omega_(2 * std::numbers::pi * conditions.frequencyMhz * 1e6),
      capacitorPerOhm_(1 / conditions.q.capacitor, -1),
      coilPerOhm_(1 / conditions.q.coil, 1) {}

double Model::coilReactance(double lUh) const {
  return omega_ * lUh * 1e-6;
}

double Model::capacitorReactance(double cPf) const {
  return 1 / (omega_ * cPf * 1e-12);
}

circuit::Network Model::network(const Setting& s) const {
  return {1 / (omega_ * s.x1 * 1e-12), 1 / (omega_ * s.x2 * 1e-12), s.xl / (omega_ * 1e-6)};
}

Figures Model::figures(const Setting& s) const {
  const Complex zc1 = s.x1 * capacitorPerOhm_;
  const Complex zc2 = s.x2 * capacitorPerOhm_;
  const Complex zcoil = s.xl * coilPerOhm_;
  const Complex zb = zc2 + conditions_.loadOhm;
  const Complex zp = zcoil * zb / (zcoil + zb);
  const Complex zin = zc1 + zp;
  Figures f;
  f.reflection = std::abs((zin - conditions_.z0Ohm) / (zin + conditions_.z0Ohm));
  if (!(zin.real() > 0)) {
    f.reflection = std::max(f.reflection, 1.0);
    f.efficiency = 0;
    f.peakV = kInfinity;
    return f;
  }
  const double i1 = std::sqrt(conditions_.powerW / zin.real());
  const double ib = i1 * std::abs(zp / zb);
  f.efficiency = ib * ib * conditions_.loadOhm.real() / conditions_.powerW;
  f.c1PeakV = std::sqrt(2.0) * i1 * std::abs(zc1);
  f.c2PeakV = std::sqrt(2.0) * ib * std::abs(zc2);
  f.peakV = std::max(f.c1PeakV, f.c2PeakV);
  return f;
}

std::vector<Setting> Model::rootsBetween(double xl, double x1Low, double x1High, int points) const {
  const Complex zcoil = xl * coilPerOhm_;
  const Complex c = capacitorPerOhm_;
  const auto branchShare = [&](double x1) {
    const Complex zp = conditions_.z0Ohm - x1 * c;
    const Complex zb = 1.0 / (1.0 / zp - 1.0 / zcoil);
    return (zb - conditions_.loadOhm) / c;
  };
  const double x2Low = capacitorReactance(tuner_.c2Pf.max);
  const double x2High = capacitorReactance(tuner_.c2Pf.min);
  std::vector<Setting> found;
  const std::vector<double> grid = logPoints(x1Low, x1High, points);
  double previous = branchShare(grid[0]).imag();
  for (std::size_t i = 1; i < grid.size(); ++i) {
    const double here = branchShare(grid[i]).imag();
    if (std::isfinite(previous) && std::isfinite(here) && (previous < 0) != (here < 0)) {
      double low = grid[i - 1];
      double high = grid[i];
      for (int step = 0; step < 200; ++step) {
        const double middle = std::sqrt(low * high);
        if (middle <= low || middle >= high) break;
        ((branchShare(middle).imag() < 0) == (previous < 0) ? low : high) = middle;
      }
      for (const double x1 : {low, high}) {
        const Complex share = branchShare(x1);
        // A pole of the branch impedance changes the sign too; it is no match.
        if (!(std::fabs(share.imag()) <= 1e-7 * (std::abs(share) + conditions_.z0Ohm))) continue;
        const Setting s{x1, xl, share.real()};
        if (!(s.x2 >= x2Low && s.x2 <= x2High)) continue;
        if (figures(s).reflection > 1e-9) continue;
        found.push_back(s);
        break;
      }
    }
    previous = here;
  }
  return found;
}

std::vector<Setting> Model::matchesAt(double xl, int c1Points) const {
  return rootsBetween(xl, capacitorReactance(tuner_.c1Pf.max), capacitorReactance(tuner_.c1Pf.min),
                      c1Points);
}

std::optional<Setting> Model::matchNear(double xl, const Setting& hint) const {
  const double low = std::max(capacitorReactance(tuner_.c1Pf.max), hint.x1 / 1.03);
  const double high = std::min(capacitorReactance(tuner_.c1Pf.min), hint.x1 * 1.03);
  if (!(high > low)) return std::nullopt;
  std::optional<Setting> nearest;
  for (const Setting& s : rootsBetween(xl, low, high, 32)) {
    const auto distance = [&](const Setting& a) {
      return std::fabs(std::log(a.x1 / hint.x1)) + std::fabs(std::log(a.x2 / hint.x2));
    };
    if (!nearest || distance(s) < distance(*nearest)) nearest = s;
  }
  return nearest;
}

namespace {

struct Scan {
  std::vector<double> coils;  // reactances, ascending
  std::vector<std::vector<Setting>> matches;
};

Scan scanCoil(const Model& model, int coilPoints) {
  const circuit::Tuner& tuner = model.tuner();
  Scan scan;
  if (!tuner.lTapsUh.empty()) {
    for (const double tap : tuner.lTapsUh) scan.coils.push_back(model.coilReactance(tap));
  } else {
    scan.coils = logPoints(model.coilReactance(tuner.lUh.min), model.coilReactance(tuner.lUh.max),
                           coilPoints);
  }
  for (const double xl : scan.coils) scan.matches.push_back(model.matchesAt(xl));
  return scan;
}

// The match at the grid point nearest to `s` on the next grid point, if the branch goes on.
std::optional<Setting> follow(const Model& model, double xl, const Setting& s) {
  return model.matchNear(xl, s);
}

// Golden-section over the coil's reactance in [low, high] of a score along the branch through
// `start`; the best point met, with its score.
template <typename Score>
void goldenAlong(const Model& model, double low, double high, Setting start, Score score,
                 std::optional<Found>& best, double& bestScore) {
  constexpr double kGolden = 0.6180339887498949;
  Setting hint = start;
  const auto at = [&](double xl) {
    const std::optional<Setting> s = follow(model, xl, hint);
    if (!s) return kInfinity;
    const Figures f = model.figures(*s);
    const double value = score(f, *s);
    if (value < bestScore) {
      bestScore = value;
      best = Found{*s, f, model.network(*s)};
      hint = *s;
    }
    return value;
  };
  double a = std::log(low);
  double b = std::log(high);
  double inner = b - kGolden * (b - a);
  double outer = a + kGolden * (b - a);
  double innerValue = at(std::exp(inner));
  double outerValue = at(std::exp(outer));
  for (int step = 0; step < 60; ++step) {
    if (innerValue <= outerValue) {
      b = outer;
      outer = inner;
      outerValue = innerValue;
      inner = b - kGolden * (b - a);
      innerValue = at(std::exp(inner));
    } else {
      a = inner;
      inner = outer;
      innerValue = outerValue;
      outer = a + kGolden * (b - a);
      outerValue = at(std::exp(outer));
    }
  }
}

// Bisects the coil's reactance between a match that holds and one that does not (the same
// branch at the next grid point), following the branch; the last match that holds.
template <typename Holds>
std::optional<Setting> boundaryAlong(const Model& model, double holdsAt, Setting holding,
                                     double failsAt, Holds holds) {
  for (int step = 0; step < 60; ++step) {
    const double middle = std::sqrt(holdsAt * failsAt);
    if (middle == holdsAt || middle == failsAt) break;
    const std::optional<Setting> s = follow(model, middle, holding);
    if (s && holds(*s)) {
      holdsAt = middle;
      holding = *s;
    } else {
      failsAt = middle;
    }
  }
  return holding;
}

// The best by `score` (lower is better) of the matches that `feasible` keeps, with a scan along
// the coil, each branch followed to where it stops being feasible, and the best refined.
template <typename Score, typename Feasible>
std::optional<Found> bestAlong(const Model& model, int coilPoints, Score score, Feasible feasible) {
  const Scan scan = scanCoil(model, coilPoints);
  std::optional<Found> best;
  double bestScore = kInfinity;
  std::size_t bestIndex = 0;
  const auto offer = [&](const Setting& s, std::size_t index) {
    const Figures f = model.figures(s);
    if (!feasible(f)) return;
    const double value = score(f, s);
    if (value < bestScore) {
      bestScore = value;
      best = Found{s, f, model.network(s)};
      bestIndex = index;
    }
  };
  for (std::size_t i = 0; i < scan.coils.size(); ++i)
    for (const Setting& s : scan.matches[i]) offer(s, i);
  if (!model.tuner().lTapsUh.empty() || !best) return best;

  // Each branch followed to the grid point on either side; where it is feasible on one side
  // only (the voltage limit, or the branch's end), the boundary between.
  for (std::size_t i = 0; i + 1 < scan.coils.size(); ++i) {
    for (const auto& [from, to] : {std::pair{i, i + 1}, std::pair{i + 1, i}}) {
      for (const Setting& s : scan.matches[from]) {
        if (!feasible(model.figures(s))) continue;
        const std::optional<Setting> next = follow(model, scan.coils[to], s);
        if (next && feasible(model.figures(*next))) continue;
        const std::optional<Setting> edge =
            boundaryAlong(model, scan.coils[from], s, scan.coils[to],
                          [&](const Setting& t) { return feasible(model.figures(t)); });
        if (edge) offer(*edge, from);
      }
    }
  }
  const Setting start = best->setting;
  const double low = scan.coils[bestIndex > 0 ? bestIndex - 1 : 0];
  const double high = scan.coils[std::min(bestIndex + 1, scan.coils.size() - 1)];
  goldenAlong(
      model, low, high, start,
      [&](const Figures& f, const Setting& s) { return feasible(f) ? score(f, s) : kInfinity; },
      best, bestScore);
  return best;
}

}  // namespace

std::optional<Found> bestMatch(const Model& model, circuit::Objective objective, int coilPoints) {
  const double vMax = model.tuner().vMaxPeakV;
  const auto feasible = [vMax](const Figures& f) { return f.peakV <= vMax; };
  if (objective == circuit::Objective::LeastLoss)
    return bestAlong(
        model, coilPoints, [](const Figures& f, const Setting&) { return -f.efficiency; },
        feasible);
  return bestAlong(
      model, coilPoints, [](const Figures&, const Setting& s) { return s.xl; }, feasible);
}

std::optional<Found> leastVoltageMatch(const Model& model, int coilPoints) {
  return bestAlong(
      model, coilPoints, [](const Figures& f, const Setting&) { return f.peakV; },
      [](const Figures&) { return true; });
}

Found nearestBySwr(const Model& model, int points) {
  const circuit::Tuner& t = model.tuner();
  std::vector<std::array<double, 2>> coilRanges;
  if (t.lTapsUh.empty())
    coilRanges.push_back({model.coilReactance(t.lUh.min), model.coilReactance(t.lUh.max)});
  else
    for (const double tap : t.lTapsUh)
      coilRanges.push_back({model.coilReactance(tap), model.coilReactance(tap)});
  const std::array<double, 2> x1{model.capacitorReactance(t.c1Pf.max),
                                 model.capacitorReactance(t.c1Pf.min)};
  const std::array<double, 2> x2{model.capacitorReactance(t.c2Pf.max),
                                 model.capacitorReactance(t.c2Pf.min)};
  std::optional<Found> best;
  for (const std::array<double, 2>& xl : coilRanges) {
    const std::array<std::array<double, 2>, 3> box{x1, xl, x2};
    std::array<std::vector<double>, 3> axes;
    for (std::size_t d = 0; d < 3; ++d)
      axes[d] = logPoints(box[d][0], box[d][1], box[d][1] > box[d][0] ? points : 1);
    const auto value = [&](const std::array<double, 3>& x) {
      return model.figures({x[0], x[1], x[2]}).reflection;
    };
    struct Point {
      double value;
      std::array<double, 3> x;
    };
    std::vector<Point> grid;
    for (const double a : axes[0])
      for (const double b : axes[1])
        for (const double c : axes[2]) grid.push_back({value({a, b, c}), {a, b, c}});
    const std::size_t starts = std::min<std::size_t>(8, grid.size());
    std::partial_sort(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(starts), grid.end(),
                      [](const Point& a, const Point& b) { return a.value < b.value; });
    for (std::size_t s = 0; s < starts; ++s) {
      Point p = grid[s];
      std::array<double, 3> step;
      for (std::size_t d = 0; d < 3; ++d)
        step[d] = std::log(box[d][1] / box[d][0]) / std::max(1, points - 1);
      for (int iteration = 0; iteration < 20000; ++iteration) {
        bool moved = false;
        for (std::size_t d = 0; d < 3; ++d)
          for (const double direction : {1.0, -1.0}) {
            Point trial = p;
            trial.x[d] = std::clamp(p.x[d] * std::exp(direction * step[d]), box[d][0], box[d][1]);
            trial.value = value(trial.x);
            if (trial.value < p.value) {
              p = trial;
              moved = true;
            }
          }
        if (moved) continue;
        double largest = 0;
        for (double& st : step) largest = std::max(largest, st *= 0.5);
        if (largest < 1e-12) break;
      }
      const Setting setting{p.x[0], p.x[1], p.x[2]};
      const Figures f = model.figures(setting);
      if (!best || f.reflection < best->figures.reflection)
        best = Found{setting, f, model.network(setting)};
    }
  }
  return *best;
}

}  // namespace peldor::reference
