// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search. The matches form curves along L: with the coil held, up to two branches,
// which meet at folds and end where a part stops being positive. The best match inside the
// ranges is one of: a match with the coil at an end of its range; a match with C1 or C2 at an
// end of its range (solved exactly); a fold; a point where a capacitor's peak voltage reaches
// the limit; an interior minimum of the loss along a branch; and, when every match is over the
// limit, a minimum of the capacitor voltage. A logarithmic grid along L brackets the folds, the
// ends, the voltage crossings and the minima; each is then refined, and the stretch between a
// branch's end and the grid beside it, where the branch bends or runs off too fast for the grid
// to show a minimum or a crossing, is searched as well. The best of all the candidates is the
// true optimum, not the first local one.
#include "circuit/tune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"
#include "circuit/golden_section.h"
#include "circuit/match_equation.h"
#include "circuit/portable_math.h"
#include "circuit/swr_limit_search.h"

namespace peldor::circuit {

namespace {

constexpr int kCoilGridPoints = 240;
constexpr int kRefineSteps = 64;
constexpr double kRangeSlack = 1e-9;
constexpr double kBranchEndWidth = 1e-9;  // in log L

class Search {
 public:
  Search(const Conditions& conditions, const Tuner& tuner, Objective objective)
      : conditions_(conditions), tuner_(tuner), objective_(objective) {}

  // A matched setting inside the ranges, as a candidate.
  void consider(const Network& network, bool coilInRange) {
    if (inRanges(network, coilInRange)) consider(analyseForSearch(network, conditions_));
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
    if (best_) return {TuneOutcome::Matched, atRangeEnds(*best_, true), 0};
    if (lowestVoltage_) return {TuneOutcome::OverVoltage, atRangeEnds(*lowestVoltage_, false), 0};
    const Network nearest = nearestBySwr(conditions_, tuner_);
    const Analysis near = analyse(nearest, conditions_);
    // The nearest setting is a match itself when its SWR is within the match's tolerance: a
    // tap just beside the L at which a capacitor reaches its end, say.
    if (near.swr - 1 <= kMatchedSwrTolerance) {
      const bool overVoltage = std::max(near.c1.vPeakV, near.c2.vPeakV) > tuner_.vMaxPeakV;
      return {overVoltage ? TuneOutcome::OverVoltage : TuneOutcome::Matched, near, 0};
    }
    return {TuneOutcome::NoMatchInRange, near, bindingEnds(nearest)};
  }

 private:
  // A match found with a part within the ranges' slack of an end of its range, taken to that
  // end: solved again with that part held there, so that the end comes out to the last bit;
  // with its figures in decibels, as the result.
  Analysis atRangeEnds(Analysis analysis, bool underLimit) const {
    const auto distance = [](const Network& a, const Network& b) {
      return std::fabs(portableLog(a.c1Pf / b.c1Pf)) + std::fabs(portableLog(a.c2Pf / b.c2Pf)) +
             std::fabs(portableLog(a.lUh / b.lUh));
    };
    const auto snap = [&](double Network::*part, const Range& range, auto solve) {
      for (const double end : {range.min, range.max}) {
        const double value = analysis.network.*part;
        if (value == end || !(std::fabs(value - end) <= kRangeSlack * end)) continue;
        const Network* nearest = nullptr;
        const Matches matches = solve(end, conditions_);
        for (const Network& m : matches)
          if (!nearest || distance(m, analysis.network) < distance(*nearest, analysis.network))
            nearest = &m;
        if (nearest == nullptr || !inRanges(*nearest, coilInRange(nearest->lUh))) continue;
        const Analysis at = analyseForSearch(*nearest, conditions_);
        const double peak = std::max(at.c1.vPeakV, at.c2.vPeakV);
        // The limit with the ranges' slack: an optimum at a range's end and on the limit at
        // once may pass it by the rounding of the voltage alone once it is at the end.
        if (at.swr - 1 <= kMatchedSwrTolerance &&
            (!underLimit || peak <= tuner_.vMaxPeakV * (1 + kRangeSlack)))
          analysis = at;
      }
    };
    snap(&Network::c1Pf, tuner_.c1Pf, matchesWithC1);
    snap(&Network::c2Pf, tuner_.c2Pf, matchesWithC2);
    if (tuner_.lTapsUh.empty()) snap(&Network::lUh, tuner_.lUh, matchesWithCoil);
    addDecibels(analysis);
    return analysis;
  }

  bool coilInRange(double lUh) const {
    return tuner_.lTapsUh.empty() ? tuner_.lUh.contains(lUh)
                                  : std::find(tuner_.lTapsUh.begin(), tuner_.lTapsUh.end(), lUh) !=
                                        tuner_.lTapsUh.end();
  }

  // A tapped coil holds the nearest setting back by being only its taps.
  unsigned bindingEnds(const Network& n) const {
    return rangeEndsOf(n, tuner_) |
           (tuner_.lTapsUh.empty() ? 0u : static_cast<unsigned>(RangeEnd::LTap));
  }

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
  double loss = 0;   // 1 - efficiency
  double peakV = 0;  // the higher capacitor peak voltage
};

// Both slots at one L, and the discriminant that says whether the branches exist there.
struct CoilPoint {
  std::array<BranchPoint, 2> branches;
  double discriminant = 0;
};

// What a refinement along one slot minimises.
enum class Along { Loss, PeakVoltage };

class CoilGrid {
 public:
  CoilGrid(const Conditions& conditions, const Tuner& tuner, Search& search)
      : conditions_(conditions),
        tuner_(tuner),
        search_(search),
        limited_(std::isfinite(tuner.vMaxPeakV)) {}

  void scan() {
    const double logMin = portableLog(tuner_.lUh.min);
    const double logMax = portableLog(tuner_.lUh.max);
    std::vector<double> logL(kCoilGridPoints);
    std::vector<CoilPoint> points(kCoilGridPoints);
    for (int i = 0; i < kCoilGridPoints; ++i) {
      const auto n = static_cast<std::size_t>(i);
      logL[n] = logMin + (logMax - logMin) * i / (kCoilGridPoints - 1);
      points[n] = pointAt(logL[n], true);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if ((points[i].discriminant >= 0) != (points[i + 1].discriminant >= 0))
        refineFold(logL[i], logL[i + 1], points[i].discriminant >= 0 ? i : i + 1, logL);
      for (std::size_t slot = 0; slot < 2; ++slot) {
        const BranchPoint& here = points[i].branches[slot];
        const BranchPoint& next = points[i + 1].branches[slot];
        if (here.exists != next.exists && points[i].discriminant >= 0 &&
            points[i + 1].discriminant >= 0)
          refineBranchEnd(slot, i, logL);
        if (here.exists && next.exists && overLimit(here) != overLimit(next))
          refineVoltageCrossing(slot, logL[i], logL[i + 1]);
        if (i == 0 || !points[i - 1].branches[slot].exists || !here.exists || !next.exists)
          continue;
        const BranchPoint& before = points[i - 1].branches[slot];
        if (here.loss <= before.loss && here.loss <= next.loss)
          refineMinimum(slot, Along::Loss, logL[i - 1], logL[i + 1]);
        // A voltage minimum matters where it is over the limit: the limit may dip under it
        // between the grid points, or, with no match under it, it is the least voltage. One
        // under the limit has its crossings where the grid's voltages cross it.
        if (limited_ && overLimit(here) && here.peakV <= before.peakV && here.peakV <= next.peakV)
          refineMinimum(slot, Along::PeakVoltage, logL[i - 1], logL[i + 1]);
      }
    }
  }

 private:
  bool overLimit(const BranchPoint& branch) const { return branch.peakV > tuner_.vMaxPeakV; }

  // The branches at one L. The grid only compares them and may skip the roots' last bits; a
  // refinement that decides on the limit needs them. With considerEach, the ones inside the
  // ranges are candidates too.
  CoilPoint pointAt(double logL, bool considerEach) {
    CoilPoint point;
    const CoilHeldBranches held =
        coilHeldBranches(portableExp(logL), conditions_, RootPolish::None);
    point.discriminant = held.discriminant;
    for (std::size_t slot = 0; slot < 2; ++slot) {
      if (!held.networks[slot]) continue;
      const Analysis analysis = analyseForSearch(*held.networks[slot], conditions_);
      point.branches[slot] = {true, 1 - analysis.efficiency,
                              std::max(analysis.c1.vPeakV, analysis.c2.vPeakV)};
      if (considerEach && search_.inRanges(analysis.network, true)) search_.consider(analysis);
    }
    return point;
  }

  // One slot at one L, for the refinements that follow one branch.
  BranchPoint branchAt(double logL, std::size_t slot, RootPolish polish = RootPolish::None) const {
    const CoilHeldBranches held = coilHeldBranches(portableExp(logL), conditions_, polish);
    if (!held.networks[slot]) return {};
    const Analysis analysis = analyseForSearch(*held.networks[slot], conditions_);
    return {true, 1 - analysis.efficiency, std::max(analysis.c1.vPeakV, analysis.c2.vPeakV)};
  }

  bool existsAt(double logL, std::size_t slot) const {
    return coilHeldBranches(portableExp(logL), conditions_, RootPolish::None)
        .networks[slot]
        .has_value();
  }

  void considerAt(double logL) {
    for (const auto& network : coilHeldBranches(portableExp(logL), conditions_).networks)
      if (network) search_.consider(*network, true);
  }

  // Halves [from, to] towards the point where holds changes, keeping from on its starting side.
  template <typename Predicate>
  static double bisect(double from, double to, Predicate holds, double finest = 0) {
    const bool atFrom = holds(from);
    for (int step = 0; step < kRefineSteps && std::fabs(to - from) > finest; ++step) {
      const double middle = 0.5 * (from + to);
      if (middle == from || middle == to) break;
      (holds(middle) == atFrom ? from : to) = middle;
    }
    return holds(from) ? from : to;
  }

  // The branches meet where the discriminant crosses zero; the matches there are the fold.
  void refineFold(double from, double to, std::size_t existing, const std::vector<double>& grid) {
    const double fold = bisect(from, to, [&](double logL) {
      return coilHeldBranches(portableExp(logL), conditions_, RootPolish::None).discriminant >= 0;
    });
    considerAt(fold);
    const int inward = grid[existing] > fold ? 1 : -1;
    for (std::size_t slot = 0; slot < 2; ++slot) refineNearEnd(slot, fold, existing, inward, grid);
  }

  // A branch also ends where its C1 or C2 stops being positive (through C2 = infinity, say),
  // which no three grid points show either.
  void refineBranchEnd(std::size_t slot, std::size_t i, const std::vector<double>& grid) {
    const bool first = existsAt(grid[i], slot);
    // There a part runs off to zero or infinity, out of every range: the end only bounds the
    // stretch, and needs no last bits.
    const double end = bisect(
        first ? grid[i] : grid[i + 1], first ? grid[i + 1] : grid[i],
        [&](double logL) { return existsAt(logL, slot); }, kBranchEndWidth);
    refineNearEnd(slot, end, first ? i : i + 1, first ? -1 : 1, grid);
  }

  // Between the end of a branch (a fold or a part that stops being positive) and the grid
  // points beside it, the branch bends or runs off fast: a minimum or a voltage crossing may
  // lie there, where no three grid points show it. `inside` is the first grid point where the
  // branch exists, `inward` the direction away from the end.
  void refineNearEnd(std::size_t slot, double end, std::size_t inside, int inward,
                     const std::vector<double>& grid) {
    const BranchPoint atEnd = branchAt(end, slot);
    const BranchPoint atInside = branchAt(grid[inside], slot);
    if (!atEnd.exists) return;
    if (!atInside.exists) {
      // The whole branch lies between the end and the grid point: it ends again before it.
      const double other =
          bisect(end, grid[inside], [&](double logL) { return existsAt(logL, slot); });
      considerAt(other);
      refineSegment(slot, std::min(end, other), std::max(end, other));
      return;
    }
    if (overLimit(atEnd) != overLimit(atInside)) refineVoltageCrossing(slot, end, grid[inside]);
    const auto next = static_cast<std::ptrdiff_t>(inside) + inward;
    const double farther =
        next >= 0 && next < std::ssize(grid) && existsAt(grid[static_cast<std::size_t>(next)], slot)
            ? grid[static_cast<std::size_t>(next)]
            : grid[inside];
    refineSegment(slot, std::min(end, farther), std::max(end, farther));
  }

  // The minima along a stretch of one branch, and where it crosses the voltage limit.
  void refineSegment(std::size_t slot, double low, double high) {
    const BranchPoint a = branchAt(low, slot);
    const BranchPoint b = branchAt(high, slot);
    if (a.exists && b.exists && overLimit(a) != overLimit(b))
      refineVoltageCrossing(slot, low, high);
    refineMinimum(slot, Along::Loss, low, high);
    if (limited_ && ((a.exists && overLimit(a)) || (b.exists && overLimit(b))))
      refineMinimum(slot, Along::PeakVoltage, low, high);
  }

  // Where the slot's higher capacitor voltage reaches the limit, the roots polished so that
  // the side taken is the side it is on.
  void refineVoltageCrossing(std::size_t slot, double from, double to) {
    considerAt(bisect(from, to, [&](double logL) {
      const BranchPoint branch = branchAt(logL, slot, RootPolish::Newton);
      return branch.exists && !overLimit(branch);
    }));
  }

  // Golden-section search of one branch's loss or peak voltage over [from, to]. A voltage
  // minimum under the limit between ends over it has a crossing on either side.
  void refineMinimum(std::size_t slot, Along along, double from, double to) {
    const auto value = [&](double logL) {
      const BranchPoint branch = branchAt(logL, slot);
      if (!branch.exists) return std::numeric_limits<double>::infinity();
      return along == Along::Loss ? branch.loss : branch.peakV;
    };
    // In log L: a loss minimum is smooth, so L to 1e-10 leaves the loss exact to the rounding;
    // a voltage minimum may be a kink (where the two capacitors' voltages meet).
    const double finest = along == Along::Loss ? 1e-10 : 1e-13;
    const double best = goldenSection(from, to, kRefineSteps, finest, value).where;
    considerAt(best);
    if (along != Along::PeakVoltage) return;
    const BranchPoint atBest = branchAt(best, slot, RootPolish::Newton);
    if (!atBest.exists || overLimit(atBest)) return;
    for (const double end : {from, to}) {
      const BranchPoint atEnd = branchAt(end, slot);
      if (atEnd.exists && overLimit(atEnd)) refineVoltageCrossing(slot, best, end);
    }
  }

  const Conditions& conditions_;
  const Tuner& tuner_;
  Search& search_;
  bool limited_;
};

}  // namespace

bool Range::contains(double value) const {
  return value >= min * (1 - kRangeSlack) && value <= max * (1 + kRangeSlack);
}

unsigned rangeEndsOf(const Network& network, const Tuner& tuner) {
  unsigned ends = 0;
  const auto mark = [&](double value, const Range& range, RangeEnd low, RangeEnd high) {
    if (value == range.min) ends |= static_cast<unsigned>(low);
    if (value == range.max) ends |= static_cast<unsigned>(high);
  };
  mark(network.c1Pf, tuner.c1Pf, RangeEnd::C1Min, RangeEnd::C1Max);
  mark(network.c2Pf, tuner.c2Pf, RangeEnd::C2Min, RangeEnd::C2Max);
  if (tuner.lTapsUh.empty()) mark(network.lUh, tuner.lUh, RangeEnd::LMin, RangeEnd::LMax);
  return ends;
}

namespace {

TuneResult search(const Conditions& conditions, const Tuner& tuner, Objective objective) {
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

}  // namespace

TuneResult tune(const Conditions& conditions, const Tuner& tuner, Objective objective) {
  TuneResult result = search(conditions, tuner, objective);
  if (tuner.swrMax > 1) result = searchWithinSwr(conditions, tuner, objective, result);
  // Matched or not, a load without resistance takes none of the power.
  if (!(conditions.loadOhm.real() > 0)) {
    result.outcome = TuneOutcome::NoPowerToLoad;
    result.bindingEnds = 0;
  }
  return result;
}

}  // namespace peldor::circuit
