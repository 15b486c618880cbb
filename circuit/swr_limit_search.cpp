// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the best setting with SWR at most S. With the coil and C2 held, the input
// impedance moves along a straight line as C1's reactance changes, and the SWR <= S disc cuts
// that line in one interval (a quadratic in C1's reactance); C1's loss grows with its
// reactance, so the best C1 is the interval's low end, or C1's upper end when that is inside
// the interval. That leaves a search over L and C2 of a function with two kinds of pieces,
// smooth in each and continuous across: C1 on the SWR = S surface, and C1 at its end. The
// optimum is an interior minimum of a piece, a point on the seam between them (C1 at an end
// with the SWR exactly S, solved as a quadratic in C2's reactance), or a point on the edge of
// the region where a setting within S exists at all; and the same along L of the best at each
// coil. Each 1-D search scans a logarithmic grid, refines its minima by golden sections, and
// bisects to the edges of the region; where the region is too narrow for the grid to touch it,
// the least SWR, which is defined everywhere, is minimised instead and shows where it lies.
// By least inductance, the least L is where that least SWR first reaches S along L. The best
// setting is then polished to the last bits of L and C2. A voltage limit is checked at the
// least lossy C1 of each (L, C2); a setting over it is no candidate.
#include "circuit/swr_limit_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "circuit/analysis.h"
#include "circuit/complex_division.h"
#include "circuit/golden_section.h"
#include "circuit/match_equation.h"
#include "circuit/parts.h"

namespace peldor::circuit {

namespace {

constexpr int kCoilPoints = 48;
constexpr int kC2Points = 64;
constexpr int kRefineSteps = 80;
constexpr double kFinest = 1e-11;  // in the log of a part's value
constexpr double kNone = std::numeric_limits<double>::infinity();

// The T network in reactances, with the SWR limit as a reflection: |G|^2 <= gamma2.
class Circuit {
 public:
  Circuit(const Conditions& conditions, const Tuner& tuner)
      : omega_(angularFrequency(conditions.frequencyMhz)),
        capacitor_(capacitorPerOhm(conditions.q.capacitor)),
        coil_(coilPerOhm(conditions.q.coil)),
        load_(conditions.loadOhm),
        z0_(conditions.z0Ohm),
        gamma2_(std::pow((tuner.swrMax - 1) / (tuner.swrMax + 1), 2)),
        tuner_(tuner),
        x1Low_(capacitorReactance(tuner.c1Pf.max, omega_)),
        x1High_(capacitorReactance(tuner.c1Pf.min, omega_)) {}

  double gamma2() const { return gamma2_; }
  double coilX(double lUh) const { return coilReactance(lUh, omega_); }
  double capacitorX(double cPf) const { return capacitorReactance(cPf, omega_); }

  // L parallel to C2 and the load.
  Complex shunt(double xl, double x2) const {
    const Complex zc = xl * coil_;
    const Complex zb = x2 * capacitor_ + load_;
    return quotient(zc * zb, zc + zb);
  }

  // C1's reactances inside its range that keep |G|^2 <= gamma2 ahead of the shunt zp.
  std::optional<std::pair<double, double>> c1Interval(Complex zp) const {
    const Complex a = zp - z0_;
    const Complex b = zp + z0_;
    const Roots roots = realRoots({(1 - gamma2_) * std::norm(capacitor_),
                                   2 * ((a - gamma2_ * b) * std::conj(capacitor_)).real(),
                                   std::norm(a) - gamma2_ * std::norm(b)});
    if (roots.count < 2) return std::nullopt;
    const double low = std::max(roots.values[0], x1Low_);
    const double high = std::min(roots.values[1], x1High_);
    if (!(low <= high)) return std::nullopt;
    return std::pair{low, high};
  }

  // The interval's low end to the last bits: where the interval is narrow, its quadratic's
  // roots lose digits to the discriminant, so the end is bisected on |G|^2 itself.
  double lowEndPolished(Complex zp, double x1) const {
    const Complex a = zp - z0_;
    const Complex b = zp + z0_;
    const auto within = [&](double x) {
      return std::norm(a + x * capacitor_) <= gamma2_ * std::norm(b + x * capacitor_);
    };
    if (x1 == x1Low_ || !within(x1)) return x1;
    double outside = std::max(x1Low_, x1 * (1 - 1e-3));
    if (within(outside)) return outside;
    for (int step = 0; step < kRefineSteps; ++step) {
      const double middle = 0.5 * (outside + x1);
      if (middle == outside || middle == x1) break;
      (within(middle) ? x1 : outside) = middle;
    }
    return x1;
  }

  // The least |G|^2 over C1's range ahead of the shunt zp: |a + x c|^2 / |b + x c|^2 is least
  // at an end of the range or where its derivative's numerator, a quadratic, vanishes.
  double leastReflection(Complex zp) const {
    const Complex a = zp - z0_;
    const Complex b = zp + z0_;
    const Complex c = capacitor_;
    const auto at = [&](double x) { return std::norm(a + x * c) / std::norm(b + x * c); };
    const double cc = std::norm(c);
    const double n1 = 2 * (a * std::conj(c)).real();
    const double d1 = 2 * (b * std::conj(c)).real();
    const double n0 = std::norm(a);
    const double d0 = std::norm(b);
    double least = std::min(at(x1Low_), at(x1High_));
    const Roots roots = realRoots({cc * d1 - n1 * cc, 2 * (cc * d0 - n0 * cc), n1 * d0 - n0 * d1});
    for (int i = 0; i < roots.count; ++i) {
      const double x = roots.values[static_cast<std::size_t>(i)];
      if (x > x1Low_ && x < x1High_) least = std::min(least, at(x));
    }
    return least;
  }

  // The C2 reactances at which the SWR is exactly the limit with C1's reactance x1 and the
  // coil's xl held: Zin is a Moebius function of C2's reactance t, (alpha + beta t) over
  // (delta + epsilon t) for G, so |G|^2 = gamma2 is a quadratic in t.
  Roots c2AtLimit(double x1, double xl) const {
    const Complex zc = xl * coil_;
    const Complex series = x1 * capacitor_ + zc;
    const Complex w = zc + load_;
    const Complex alpha = (series - z0_) * w - zc * zc;
    const Complex beta = (series - z0_) * capacitor_;
    const Complex delta = (series + z0_) * w - zc * zc;
    const Complex epsilon = (series + z0_) * capacitor_;
    return realRoots({std::norm(beta) - gamma2_ * std::norm(epsilon),
                      2 * (alpha * std::conj(beta) - gamma2_ * delta * std::conj(epsilon)).real(),
                      std::norm(alpha) - gamma2_ * std::norm(delta)});
  }

  // C1 for a reactance, its range's ends exactly where the reactance is theirs.
  double c1For(double x1) const {
    if (x1 == x1Low_) return tuner_.c1Pf.max;
    if (x1 == x1High_) return tuner_.c1Pf.min;
    return capacitanceForReactance(x1, omega_);
  }
  double c2For(double x2) const { return capacitanceForReactance(x2, omega_); }
  double x1Low() const { return x1Low_; }
  double x1High() const { return x1High_; }

 private:
  double omega_;
  Complex capacitor_;
  Complex coil_;
  Complex load_;
  double z0_;
  double gamma2_;
  const Tuner& tuner_;
  double x1Low_;
  double x1High_;
};

// Halves [from, to] towards the point where holds changes, to the last bit: at the edge of the
// region within the limit, C1 moves with the square root of the distance to it. The end on
// holds' side of it.
template <typename Predicate>
double bisect(double from, double to, Predicate holds) {
  const bool atFrom = holds(from);
  for (int step = 0; step < kRefineSteps; ++step) {
    const double middle = 0.5 * (from + to);
    if (middle == from || middle == to) break;
    (holds(middle) == atFrom ? from : to) = middle;
  }
  return holds(from) ? from : to;
}

// The least value met by a golden-section search over [from, to], and optionally where.
template <typename Value>
double goldenMinimum(double from, double to, Value value, double* where = nullptr) {
  const GoldenMinimum<double> least = goldenSection(from, to, kRefineSteps, kFinest, value);
  if (where != nullptr) *where = least.where;
  return least.value;
}

// The least of value (infinite where no setting is within the limit) over one part's range, in
// the log of its value. reflection, the least |G|^2 with this part at a value, says where the
// region within the limit lies, also where it is too narrow for the grid.
template <typename Value, typename Reflection>
double leastAlong(const Range& range, int points, double gamma2, Value value,
                  Reflection reflection) {
  const double logMin = std::log(range.min);
  const double logMax = std::log(range.max);
  const auto at = [&](double logX) {
    // The range's ends exactly, as given.
    return value(logX <= logMin ? range.min : logX >= logMax ? range.max : std::exp(logX));
  };
  const auto reflectionAt = [&](double logX) {
    return reflection(logX <= logMin ? range.min : logX >= logMax ? range.max : std::exp(logX));
  };
  const auto within = [&](double logX) { return reflectionAt(logX) <= gamma2; };
  if (!(range.max > range.min)) return at(logMin);
  std::vector<double> grid(static_cast<std::size_t>(points));
  std::vector<double> values(grid.size());
  std::vector<double> reflections(grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) {
    grid[i] = logMin + (logMax - logMin) * static_cast<double>(i) / (points - 1);
    values[i] = at(grid[i]);
    reflections[i] = reflectionAt(grid[i]);
  }
  double least = *std::min_element(values.begin(), values.end());
  const auto refine = [&](double from, double to) {
    least = std::min(least, goldenMinimum(from, to, at));
  };
  // Where the region begins or ends between two grid points, and the stretch beside it.
  const auto edge = [&](double inside, double outside) {
    const double end = bisect(inside, outside, within);
    least = std::min(least, at(end));
    refine(std::min(end, inside), std::max(end, inside));
  };
  const std::size_t last = grid.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i == last ? last : i + 1;
    if (std::isfinite(values[i]) && values[i] <= values[before] && values[i] <= values[after])
      refine(grid[before], grid[after]);
    if (i < last && std::isfinite(values[i]) != std::isfinite(values[i + 1])) {
      if (std::isfinite(values[i]))
        edge(grid[i], grid[i + 1]);
      else
        edge(grid[i + 1], grid[i]);
    }
    // A region too narrow for the grid: the least reflection dips under the limit between
    // grid points that are both outside it.
    if (!std::isfinite(values[i]) && reflections[i] <= reflections[before] &&
        reflections[i] <= reflections[after]) {
      double dip = grid[i];
      if (goldenMinimum(grid[before], grid[after], reflectionAt, &dip) > gamma2) continue;
      least = std::min(least, at(dip));
      const double low = bisect(dip, grid[before], within);
      const double high = bisect(dip, grid[after], within);
      least = std::min({least, at(low), at(high)});
      refine(low, high);
    }
  }
  return least;
}

// The least of reflection over one part's range: the grid's least, refined.
template <typename Reflection>
double leastReflectionAlong(const Range& range, int points, Reflection reflection) {
  if (!(range.max > range.min)) return reflection(range.min);
  const double logMin = std::log(range.min);
  const double logMax = std::log(range.max);
  const auto at = [&](double logX) {
    return reflection(logX <= logMin ? range.min : logX >= logMax ? range.max : std::exp(logX));
  };
  std::vector<double> values(static_cast<std::size_t>(points));
  const auto gridAt = [&](std::size_t i) {
    return logMin + (logMax - logMin) * static_cast<double>(i) / (points - 1);
  };
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = at(gridAt(i));
  double least = *std::min_element(values.begin(), values.end());
  const std::size_t last = values.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i == last ? last : i + 1;
    if (values[i] <= values[before] && values[i] <= values[after])
      least = std::min(least, goldenMinimum(gridAt(before), gridAt(after), at));
  }
  return least;
}

class WithinSwr {
 public:
  WithinSwr(const Conditions& conditions, const Tuner& tuner, Objective objective)
      : conditions_(conditions),
        tuner_(tuner),
        objective_(objective),
        circuit_(conditions, tuner) {}

  // A setting as a candidate: its loss (1 - efficiency) when it is within the SWR limit and the
  // voltage limit, else infinity.
  // A part within the ranges' slack of an end is taken to that end: a setting never shows a
  // value outside its part's range.
  double consider(Network network) {
    if (!tuner_.c1Pf.contains(network.c1Pf) || !tuner_.c2Pf.contains(network.c2Pf)) return kNone;
    network.c1Pf = std::clamp(network.c1Pf, tuner_.c1Pf.min, tuner_.c1Pf.max);
    network.c2Pf = std::clamp(network.c2Pf, tuner_.c2Pf.min, tuner_.c2Pf.max);
    if (tuner_.lTapsUh.empty())
      network.lUh = std::clamp(network.lUh, tuner_.lUh.min, tuner_.lUh.max);
    return consider(analyseForSearch(network, conditions_));
  }

  double consider(const Analysis& analysis) {
    if (!(analysis.swr <= tuner_.swrMax + kMatchedSwrTolerance)) return kNone;
    const double peak = std::max(analysis.c1.vPeakV, analysis.c2.vPeakV);
    if (peak > tuner_.vMaxPeakV) {
      if (!lowestVoltage_ || peak < std::max(lowestVoltage_->c1.vPeakV, lowestVoltage_->c2.vPeakV))
        lowestVoltage_ = analysis;
      return kNone;
    }
    if (!best_ || better(analysis, *best_)) best_ = analysis;
    return 1 - analysis.efficiency;
  }

  // The least loss at (L, C2), C1 the least lossy one within the limit.
  double lossAt(double lUh, double c2Pf) {
    const auto c1 =
        circuit_.c1Interval(circuit_.shunt(circuit_.coilX(lUh), circuit_.capacitorX(c2Pf)));
    if (!c1) return kNone;
    return consider(Network{circuit_.c1For(c1->first), c2Pf, lUh});
  }

  double reflectionAt(double lUh, double c2Pf) const {
    return circuit_.leastReflection(circuit_.shunt(circuit_.coilX(lUh), circuit_.capacitorX(c2Pf)));
  }

  double reflectionAtCoil(double lUh) const {
    return leastReflectionAlong(tuner_.c2Pf, kC2Points,
                                [&](double c2Pf) { return reflectionAt(lUh, c2Pf); });
  }

  // The least loss with the coil at lUh, over C2: the smooth pieces and the region's edges, and
  // the seams where C1 is at an end of its range with the SWR at the limit.
  double bestAtCoil(double lUh) {
    double least = leastAlong(
        tuner_.c2Pf, kC2Points, circuit_.gamma2(), [&](double c2Pf) { return lossAt(lUh, c2Pf); },
        [&](double c2Pf) { return reflectionAt(lUh, c2Pf); });
    const double xl = circuit_.coilX(lUh);
    for (const double x1 : {circuit_.x1Low(), circuit_.x1High()}) {
      const Roots roots = circuit_.c2AtLimit(x1, xl);
      for (int i = 0; i < roots.count; ++i) {
        const double x2 = roots.values[static_cast<std::size_t>(i)];
        if (x2 > 0 && std::isfinite(x2))
          least = std::min(least, consider(Network{circuit_.c1For(x1), circuit_.c2For(x2), lUh}));
      }
    }
    return least;
  }

  void search() {
    if (!tuner_.lTapsUh.empty()) {
      for (const double tap : tuner_.lTapsUh) bestAtCoil(tap);
      return;
    }
    const auto reach = [&](double lUh) { return reflectionAtCoil(lUh); };
    if (objective_ == Objective::LeastInductance) {
      leastCoil(reach);
      return;
    }
    leastAlong(
        tuner_.lUh, kCoilPoints, circuit_.gamma2(), [&](double lUh) { return bestAtCoil(lUh); },
        reach);
  }

  // The best setting's last bits. At the edge of the region within the limit (where C1's
  // interval closes), C1 moves with the square root of the distance to it in L and C2, faster
  // than the 1-D searches resolve; compass steps down to the last bits of L and C2 reach it,
  // and C1 is bisected to its interval's low end.
  void polishBest() {
    if (!best_) return;
    const auto polishedLoss = [&](double lUh, double c2Pf) {
      if (!tuner_.c2Pf.contains(c2Pf) || (tuner_.lTapsUh.empty() && !tuner_.lUh.contains(lUh)))
        return kNone;
      const Complex zp = circuit_.shunt(circuit_.coilX(lUh), circuit_.capacitorX(c2Pf));
      const auto c1 = circuit_.c1Interval(zp);
      if (!c1) return kNone;
      return consider(Network{circuit_.c1For(circuit_.lowEndPolished(zp, c1->first)), c2Pf, lUh});
    };
    const bool coilMoves = tuner_.lTapsUh.empty() && objective_ == Objective::LeastLoss;
    double lUh = best_->network.lUh;
    double c2Pf = best_->network.c2Pf;
    double loss = polishedLoss(lUh, c2Pf);
    // One part at a time: the way the loss falls, out to where it rises again (a minimum,
    // refined by golden sections), to the region's edge (bisected to the last bit) or to the
    // part's range end (taken exactly).
    const auto walk = [](double& value, double& lossThere, const Range& range, auto lossWith) {
      for (const double way : {1.0, -1.0}) {
        double reach = 1e-15;
        const auto at = [&](double t) {
          return std::clamp(value * std::exp(way * t), range.min, range.max);
        };
        if (!(lossWith(at(reach)) < lossThere)) continue;
        while (reach < 1e-3 && lossWith(at(2 * reach)) < lossWith(at(reach)) &&
               at(2 * reach) != at(reach))
          reach *= 2;
        double t = reach;
        if (!std::isfinite(lossWith(at(2 * reach)))) {
          double inside = reach;
          double outside = 2 * reach;
          for (int step = 0; step < 2 * kRefineSteps; ++step) {
            const double middle = 0.5 * (inside + outside);
            if (middle == inside || middle == outside) break;
            (std::isfinite(lossWith(at(middle))) ? inside : outside) = middle;
          }
          t = lossWith(at(inside)) < lossWith(at(reach)) ? inside : reach;
        } else {
          goldenMinimum(
              0.5 * reach, 2 * reach, [&](double u) { return lossWith(at(u)); }, &t);
          if (!(lossWith(at(t)) < lossWith(at(reach)))) t = reach;
        }
        const double next = lossWith(at(t));
        if (next < lossThere) {
          value = at(t);
          lossThere = next;
        }
        return;
      }
    };
    for (int round = 0; round < 6; ++round) {
      if (coilMoves) walk(lUh, loss, tuner_.lUh, [&](double l) { return polishedLoss(l, c2Pf); });
      walk(c2Pf, loss, tuner_.c2Pf, [&](double c2) { return polishedLoss(lUh, c2); });
    }
    // Then both at once, where the edge runs across them.
    double step = 1e-6;
    for (int round = 0; round < 4 * kRefineSteps && step > 1e-16; ++round) {
      bool moved = false;
      for (int dl = -1; dl <= 1 && !moved; ++dl)
        for (int dc = -1; dc <= 1 && !moved; ++dc) {
          if ((dl == 0 && dc == 0) || (!coilMoves && dl != 0)) continue;
          const double nextL = lUh * std::exp(dl * step);
          const double nextC2 = c2Pf * std::exp(dc * step);
          const double next = polishedLoss(nextL, nextC2);
          if (next < loss) {
            lUh = nextL;
            c2Pf = nextC2;
            loss = next;
            moved = true;
          }
        }
      if (!moved) step *= 0.5;
    }
    // A part that ends a hair from its range's end, at that end exactly when that is as good
    // to the rounding.
    const auto preferEnd = [&](double lUhAt, double c2PfAt) {
      const Complex zp = circuit_.shunt(circuit_.coilX(lUhAt), circuit_.capacitorX(c2PfAt));
      const auto c1 = circuit_.c1Interval(zp);
      if (!c1) return;
      const Analysis at = analyseForSearch(
          Network{circuit_.c1For(circuit_.lowEndPolished(zp, c1->first)), c2PfAt, lUhAt},
          conditions_);
      if (at.swr <= tuner_.swrMax + kMatchedSwrTolerance &&
          std::max(at.c1.vPeakV, at.c2.vPeakV) <= tuner_.vMaxPeakV &&
          tuner_.c1Pf.contains(at.network.c1Pf) &&
          at.efficiency >= best_->efficiency - 4 * std::numeric_limits<double>::epsilon())
        best_ = at;
    };
    for (const double end : {tuner_.c2Pf.min, tuner_.c2Pf.max})
      if (best_->network.c2Pf != end && std::fabs(best_->network.c2Pf - end) <= 1e-9 * end)
        preferEnd(best_->network.lUh, end);
    if (coilMoves)
      for (const double end : {tuner_.lUh.min, tuner_.lUh.max})
        if (best_->network.lUh != end && std::fabs(best_->network.lUh - end) <= 1e-9 * end)
          preferEnd(end, best_->network.c2Pf);
  }

  TuneResult result(const TuneResult& exact) const {
    if (!best_ && !lowestVoltage_) return exact;
    TuneResult found{best_ ? TuneOutcome::Matched : TuneOutcome::OverVoltage,
                     best_ ? *best_ : *lowestVoltage_, 0};
    addDecibels(found.analysis);
    return found;
  }

 private:
  // The least L at which some setting is within the limit, and the best setting there.
  template <typename Reach>
  void leastCoil(Reach reach) {
    const auto within = [&](double logL) { return reach(std::exp(logL)) <= circuit_.gamma2(); };
    const double logMin = std::log(tuner_.lUh.min);
    const double logMax = std::log(tuner_.lUh.max);
    if (reach(tuner_.lUh.min) <= circuit_.gamma2() || !(logMax > logMin)) {
      bestAtCoil(tuner_.lUh.min);
      return;
    }
    double previous = logMin;
    double previousReach = reach(tuner_.lUh.min);
    bool falling = false;
    for (int i = 1; i < kCoilPoints; ++i) {
      const double logL =
          i == kCoilPoints - 1 ? logMax : logMin + (logMax - logMin) * i / (kCoilPoints - 1);
      const double here = reach(std::exp(logL));
      if (here <= circuit_.gamma2()) {
        settleAbove(bisect(logL, previous, within));
        return;
      }
      // A region too narrow for the grid, where the reach dips between two grid points.
      if (falling && here > previousReach) {
        const double before = std::max(logMin, previous - (logMax - logMin) / (kCoilPoints - 1));
        double dip = previous;
        if (goldenMinimum(
                before, logL, [&](double x) { return reach(std::exp(x)); }, &dip) <=
            circuit_.gamma2()) {
          settleAbove(bisect(dip, before, within));
          return;
        }
      }
      falling = here < previousReach;
      previous = logL;
      previousReach = here;
    }
  }

  // The best setting at the least L, bisected to the last bit: there the C2 within the limit
  // is a single point that the search over C2 may miss by its rounding, so L moves up by a few
  // bits at a time until it finds one.
  void settleAbove(double logEdge) {
    for (double nudge = 0; nudge < 1e-8; nudge = nudge == 0 ? 1e-15 : 4 * nudge)
      if (std::isfinite(bestAtCoil(std::exp(logEdge + nudge)))) return;
  }

  bool better(const Analysis& a, const Analysis& b) const {
    if (objective_ == Objective::LeastInductance && a.network.lUh != b.network.lUh)
      return a.network.lUh < b.network.lUh;
    return a.efficiency > b.efficiency;
  }

  const Conditions& conditions_;
  const Tuner& tuner_;
  Objective objective_;
  Circuit circuit_;
  std::optional<Analysis> best_;
  std::optional<Analysis> lowestVoltage_;
};

}  // namespace

TuneResult searchWithinSwr(const Conditions& conditions, const Tuner& tuner, Objective objective,
                           const TuneResult& exact) {
  WithinSwr search(conditions, tuner, objective);
  // The exact matches are within any limit; one over the voltage limit is still the lowest.
  if (exact.outcome == TuneOutcome::Matched || exact.outcome == TuneOutcome::OverVoltage)
    search.consider(exact.analysis);
  search.search();
  search.polishBest();
  return search.result(exact);
}

}  // namespace peldor::circuit
