// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search. The matches form curves along L: with the coil held, up to two branches,
// which meet and end at folds. The best match inside the ranges is one of: a match with the coil
// at an end of its range; a match with C1 or C2 at an end of its range (solved exactly); a fold;
// a point where a capacitor's peak voltage reaches the limit; or an interior minimum of the loss
// along a branch. A logarithmic grid along L brackets the folds, the voltage crossings and the
// minima; each is then refined. The best of all the candidates is the true optimum, not the
// first local one.
#include "circuit/tune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"
#include "circuit/match_equation.h"

namespace peldor::circuit {

namespace {

constexpr int kCoilGridPoints = 240;
constexpr int kRefineSteps = 64;
constexpr double kRangeSlack = 1e-9;

class Search {
 public:
  Search(const Conditions& conditions, const Tuner& tuner, Objective objective)
      : conditions_(conditions), tuner_(tuner), objective_(objective) {}

  // A matched setting inside the ranges, as a candidate.
  void consider(const Network& network, bool coilInRange) {
    if (inRanges(network, coilInRange)) consider(analyse(network, conditions_));
  }

  // The analysis of a setting already known to be inside the ranges.
  void consider(const Analysis& analysis) {
    if (!(analysis.swr - 1 <= kMatchedSwrTolerance)) return;
    const double peak = std::max(analysis.c1.vPeakV, analysis.c2.vPeakV);
    if (peak > tuner_.vMaxPeakV) {
      if (!lowestVoltage_ || peak < std::max(lowestVoltage_->c1.vPeakV, lowestVoltage_->c2.vPeakV))
        lowestVoltage_ = analysis;
      return;
    }
    if (!best_ || better(analysis, *best_)) best_ = analysis;
  }

  bool inRanges(const Network& network, bool coilInRange) const {
    return coilInRange && tuner_.c1Pf.contains(network.c1Pf) && tuner_.c2Pf.contains(network.c2Pf);
  }

  void consider(const Matches& matches, bool coilInRange) {
    for (const Network& network : matches) consider(network, coilInRange);
  }

  void considerOnCoilRange(const Matches& matches) {
    for (const Network& network : matches) consider(network, tuner_.lUh.contains(network.lUh));
  }

  TuneResult result() const {
    if (best_) return {TuneOutcome::Matched, *best_};
    if (lowestVoltage_) return {TuneOutcome::OverVoltage, *lowestVoltage_};
    return {TuneOutcome::NoMatchInRange, analyse(nearestBySwr(conditions_, tuner_), conditions_)};
  }

 private:
  bool better(const Analysis& a, const Analysis& b) const {
    if (objective_ == Objective::LeastInductance && a.network.lUh != b.network.lUh)
      return a.network.lUh < b.network.lUh;
    return a.efficiency > b.efficiency;
  }

  const Conditions& conditions_;
  const Tuner& tuner_;
  Objective objective_;
  std::optional<Analysis> best_;
  std::optional<Analysis> lowestVoltage_;
};

// One slot of the coil-held branches at one L, with what the grid compares.
struct BranchPoint {
  bool exists = false;
  double loss = 0;        // 1 - efficiency
  double peakMargin = 0;  // the limit less the higher capacitor peak voltage
};

// Both slots at one L, and the discriminant that says whether the branches exist there.
struct CoilPoint {
  std::array<BranchPoint, 2> branches;
  double discriminant = 0;
};

class CoilGrid {
 public:
  CoilGrid(const Conditions& conditions, const Tuner& tuner, Search& search)
      : conditions_(conditions), tuner_(tuner), search_(search) {}

  void scan() {
    const double logMin = std::log(tuner_.lUh.min);
    const double logMax = std::log(tuner_.lUh.max);
    std::vector<double> logL(kCoilGridPoints);
    std::vector<CoilPoint> points(kCoilGridPoints);
    for (int i = 0; i < kCoilGridPoints; ++i) {
      const auto n = static_cast<std::size_t>(i);
      logL[n] = logMin + (logMax - logMin) * i / (kCoilGridPoints - 1);
      points[n] = pointAt(logL[n], true);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if ((points[i].discriminant >= 0) != (points[i + 1].discriminant >= 0))
        refineFold(logL[i], logL[i + 1]);
      for (std::size_t slot = 0; slot < 2; ++slot) {
        const BranchPoint& here = points[i].branches[slot];
        const BranchPoint& next = points[i + 1].branches[slot];
        if (here.exists && next.exists && (here.peakMargin >= 0) != (next.peakMargin >= 0))
          refineVoltageCrossing(slot, logL[i], logL[i + 1]);
        if (i > 0 && points[i - 1].branches[slot].exists && here.exists && next.exists &&
            here.loss <= points[i - 1].branches[slot].loss && here.loss <= next.loss)
          refineMinimum(slot, logL[i - 1], logL[i + 1]);
      }
    }
  }

 private:
  // The branches at one L, unpolished: the grid only compares them. With considerEach, the
  // ones inside the ranges are candidates too.
  CoilPoint pointAt(double logL, bool considerEach = false) {
    CoilPoint point;
    const CoilHeldBranches held = coilHeldBranches(std::exp(logL), conditions_, RootPolish::None);
    point.discriminant = held.discriminant;
    for (std::size_t slot = 0; slot < 2; ++slot) {
      if (!held.networks[slot]) continue;
      const Analysis analysis = analyse(*held.networks[slot], conditions_);
      point.branches[slot] = {true, 1 - analysis.efficiency,
                              tuner_.vMaxPeakV - std::max(analysis.c1.vPeakV, analysis.c2.vPeakV)};
      if (considerEach && search_.inRanges(analysis.network, true)) search_.consider(analysis);
    }
    return point;
  }

  void considerAt(double logL) {
    for (const auto& network : coilHeldBranches(std::exp(logL), conditions_).networks)
      if (network) search_.consider(*network, true);
  }

  // Halves [from, to] towards the point where holds changes, keeping from on its starting side.
  template <typename Predicate>
  static double bisect(double from, double to, Predicate holds) {
    const bool atFrom = holds(from);
    for (int step = 0; step < kRefineSteps && from != to; ++step) {
      const double middle = 0.5 * (from + to);
      if (middle == from || middle == to) break;
      (holds(middle) == atFrom ? from : to) = middle;
    }
    return holds(from) ? from : to;
  }

  // The branches meet where the discriminant crosses zero; the matches there are the fold.
  void refineFold(double from, double to) {
    considerAt(bisect(from, to, [&](double logL) {
      return coilHeldBranches(std::exp(logL), conditions_, RootPolish::None).discriminant >= 0;
    }));
  }

  void refineVoltageCrossing(std::size_t slot, double from, double to) {
    considerAt(bisect(from, to, [&](double logL) {
      const BranchPoint branch = pointAt(logL).branches[slot];
      return branch.exists && branch.peakMargin >= 0;
    }));
  }

  // Golden-section search of one branch's loss over [from, to].
  void refineMinimum(std::size_t slot, double from, double to) {
    const auto loss = [&](double logL) {
      const BranchPoint branch = pointAt(logL).branches[slot];
      return branch.exists ? branch.loss : std::numeric_limits<double>::infinity();
    };
    constexpr double kGolden = 0.6180339887498949;
    double inner = to - kGolden * (to - from);
    double outer = from + kGolden * (to - from);
    double innerLoss = loss(inner);
    double outerLoss = loss(outer);
    for (int step = 0; step < kRefineSteps && to - from > 1e-13 * std::fabs(to) + 1e-300; ++step) {
      if (innerLoss <= outerLoss) {
        to = outer;
        outer = inner;
        outerLoss = innerLoss;
        inner = to - kGolden * (to - from);
        innerLoss = loss(inner);
      } else {
        from = inner;
        inner = outer;
        innerLoss = outerLoss;
        outer = from + kGolden * (to - from);
        outerLoss = loss(outer);
      }
    }
    considerAt(innerLoss <= outerLoss ? inner : outer);
  }

  const Conditions& conditions_;
  const Tuner& tuner_;
  Search& search_;
};

}  // namespace

bool Range::contains(double value) const {
  return value >= min * (1 - kRangeSlack) && value <= max * (1 + kRangeSlack);
}

TuneResult tune(const Conditions& conditions, const Tuner& tuner, Objective objective) {
  Search search(conditions, tuner, objective);
  if (!tuner.lTapsUh.empty()) {
    for (const double tap : tuner.lTapsUh) search.consider(matchesWithCoil(tap, conditions), true);
    return search.result();
  }
  search.consider(matchesWithCoil(tuner.lUh.min, conditions), true);
  search.consider(matchesWithCoil(tuner.lUh.max, conditions), true);
  for (const double c1 : {tuner.c1Pf.min, tuner.c1Pf.max})
    search.considerOnCoilRange(matchesWithC1(c1, conditions));
  for (const double c2 : {tuner.c2Pf.min, tuner.c2Pf.max})
    search.considerOnCoilRange(matchesWithC2(c2, conditions));
  if (tuner.lUh.max > tuner.lUh.min) CoilGrid(conditions, tuner, search).scan();
  return search.result();
}

}  // namespace peldor::circuit
