// SPDX-License-Identifier: GPL-3.0-or-later
// The family of matches. The samples come from the coil-held solver, whose two slots trace the
// two branches; a setting found another way (a capacitor held at its range end, or the
// search's answer) is put on the branch whose coil-held root at its L lies nearest to it.
#include "circuit/match_family.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "circuit/analysis.h"
#include "circuit/exact_match.h"
#include "circuit/match_equation.h"
#include "circuit/portable_math.h"

namespace peldor::circuit {

namespace {

bool sameSetting(const Network& a, const Network& b) {
  return a.c1Pf == b.c1Pf && a.c2Pf == b.c2Pf && a.lUh == b.lUh;
}

bool capacitorsInRange(const Network& network, const Tuner& tuner) {
  return tuner.c1Pf.contains(network.c1Pf) && tuner.c2Pf.contains(network.c2Pf);
}

// Inside the ranges with no slack: the stretch a scan finds then ends inside the settings held
// at a range's end, not beyond them.
bool strictlyInRange(const Network& network, const Tuner& tuner) {
  return network.c1Pf >= tuner.c1Pf.min && network.c1Pf <= tuner.c1Pf.max &&
         network.c2Pf >= tuner.c2Pf.min && network.c2Pf <= tuner.c2Pf.max;
}

// The branch (1 or 2) a match lies on: the slot of the coil-held roots at its L nearest to it.
int branchOf(const Network& network, const Conditions& conditions) {
  const CoilHeldBranches held = coilHeldBranches(network.lUh, conditions);
  int branch = 1;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t slot = 0; slot < 2; ++slot) {
    if (!held.networks[slot]) continue;
    const Network& root = *held.networks[slot];
    const double distance = std::fabs(portableLog(root.c1Pf / network.c1Pf)) +
                            std::fabs(portableLog(root.c2Pf / network.c2Pf));
    if (distance < nearest) {
      nearest = distance;
      branch = static_cast<int>(slot) + 1;
    }
  }
  return branch;
}

// Value number i of `count` evenly spaced over the range, its ends exactly the range's.
double evenValue(const Range& range, int count, int i) {
  if (i == count - 1) return range.max;
  return range.min + (range.max - range.min) * i / (count - 1);
}

// The least and the greatest L at which a branch is a setting of the tuner.
struct Span {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();

  void widen(double lUh) {
    low = std::min(low, lUh);
    high = std::max(high, lUh);
  }
  bool empty() const { return low > high; }
};

// The coil values at which a scan looks for the stretch of L where each branch is in the
// ranges; the samples are then spread over that stretch alone.
constexpr int kScanPoints = 2000;
constexpr int kRefineSteps = 64;
constexpr double kEndSlack = 1e-9;

class Family {
 public:
  Family(const Conditions& conditions, const Tuner& tuner)
      : conditions_(conditions), tuner_(tuner) {}

  // The coil-held match of one branch at value number `index` of its coil values; a branch
  // missing there ends a stretch.
  void sample(std::size_t slot, int index) {
    const double lUh = values_[slot][static_cast<std::size_t>(index)];
    const CoilHeldBranches held = coilHeldBranches(lUh, conditions_);
    if (held.networks[slot] && capacitorsInRange(*held.networks[slot], tuner_))
      add(*held.networks[slot], static_cast<int>(slot) + 1, index);
    else
      missing_[slot].push_back(index);
  }

  void sampleEach(std::size_t slot, std::vector<double> values) {
    values_[slot] = std::move(values);
    for (std::size_t i = 0; i < values_[slot].size(); ++i) sample(slot, static_cast<int>(i));
  }

  // Where each branch is in the ranges: a scan along the coil, each end of a branch's stretch
  // refined between the scan's values (a fold, or a part running off), and the settings with a
  // capacitor at its range end, which are exact ends of that stretch.
  std::array<Span, 2> spans() const {
    std::array<Span, 2> spans;
    for (std::size_t slot = 0; slot < 2; ++slot) {
      const auto inRange = [&](double lUh) {
        const CoilHeldBranches held = coilHeldBranches(lUh, conditions_, RootPolish::None);
        return held.networks[slot] && strictlyInRange(*held.networks[slot], tuner_);
      };
      int first = -1;
      int last = -1;
      for (int i = 0; i < kScanPoints; ++i) {
        if (!inRange(evenValue(tuner_.lUh, kScanPoints, i))) continue;
        if (first < 0) first = i;
        last = i;
      }
      if (first < 0) continue;
      const auto end = [&](int inside, int outside) {
        double in = evenValue(tuner_.lUh, kScanPoints, inside);
        if (outside < 0 || outside >= kScanPoints) return in;
        double out = evenValue(tuner_.lUh, kScanPoints, outside);
        for (int step = 0; step < kRefineSteps; ++step) {
          const double middle = 0.5 * (in + out);
          if (middle == in || middle == out) break;
          (inRange(middle) ? in : out) = middle;
        }
        return in;
      };
      spans[slot].widen(end(first, first - 1));
      spans[slot].widen(end(last, last + 1));
    }
    // An end found by the scan at a capacitor's range end is that setting's L, to the last bit.
    for (const Member& member : members_) {
      Span& span = spans[static_cast<std::size_t>(member.family.branch - 1)];
      const double lUh = member.family.analysis.network.lUh;
      for (double* end : {&span.low, &span.high})
        if (std::fabs(*end - lUh) <= kEndSlack * lUh) *end = lUh;
      span.widen(lUh);
    }
    return spans;
  }

  // The matches with a capacitor held at an end of its range: where a branch enters or leaves
  // the ranges, the capacitor at its stop.
  void rangeEnds() {
    const auto keep = [&](const Matches& matches) {
      for (const Network& network : matches)
        if (tuner_.lUh.contains(network.lUh) && capacitorsInRange(network, tuner_))
          add(network, branchOf(network, conditions_), -1);
    };
    for (const double c1 : {tuner_.c1Pf.min, tuner_.c1Pf.max}) keep(matchesWithC1(c1, conditions_));
    for (const double c2 : {tuner_.c2Pf.min, tuner_.c2Pf.max}) keep(matchesWithC2(c2, conditions_));
    held_ = members_.size();
  }

  void markOptimum(const TuneResult& optimum) {
    const Network& best = optimum.analysis.network;
    for (Member& member : members_) {
      if (sameSetting(member.family.analysis.network, best)) {
        member.family.optimum = true;
        return;
      }
    }
    const bool match = optimum.analysis.swr - 1 <= kMatchedSwrTolerance;
    members_.push_back({{match ? branchOf(best, conditions_) : 0, 0, true,
                         rangeEndsOf(best, tuner_), optimum.analysis},
                        -1});
  }

  // Branch by branch in rising L, each member's stretch counted from the values of L where
  // its branch was missing before it.
  std::vector<FamilyMember> members() {
    std::stable_sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) {
      if (a.family.branch != b.family.branch) return a.family.branch < b.family.branch;
      return a.family.analysis.network.lUh < b.family.analysis.network.lUh;
    });
    std::vector<FamilyMember> all;
    all.reserve(members_.size());
    for (Member& member : members_) {
      FamilyMember& family = member.family;
      if (family.branch > 0) {
        const auto slot = static_cast<std::size_t>(family.branch - 1);
        const std::vector<int>& gaps = missing_[slot];
        family.stretch = static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [&](int gap) {
          return member.index >= 0
                     ? gap < member.index
                     : values_[slot][static_cast<std::size_t>(gap)] < family.analysis.network.lUh;
        }));
      }
      all.push_back(family);
    }
    return all;
  }

 private:
  struct Member {
    FamilyMember family;
    int index;  // the coil value's, for a sample; -1 otherwise
  };

  // A sample at the L of a setting already held (a capacitor's range end, or the sample before
  // it, where a stretch is too short for its values of L to differ) is that setting. A roller's
  // samples are compared with those alone, so that many samples cost time linear in their number.
  void add(const Network& network, int branch, int index) {
    const auto same = [&](const Member& member) {
      return sameSetting(member.family.analysis.network, network) ||
             (member.family.branch == branch && member.family.analysis.network.lUh == network.lUh);
    };
    const auto compared = static_cast<std::ptrdiff_t>(std::min(held_, members_.size()));
    if (std::any_of(members_.begin(), members_.begin() + compared, same) ||
        (!members_.empty() && same(members_.back())))
      return;
    members_.push_back(
        {{branch, 0, false, rangeEndsOf(network, tuner_), analyse(network, conditions_)}, index});
  }

  const Conditions& conditions_;
  const Tuner& tuner_;
  std::vector<Member> members_;
  // The members found before the roller's samples (those at a range end); until then, all.
  std::size_t held_ = std::numeric_limits<std::size_t>::max();
  std::array<std::vector<int>, 2> missing_;
  std::array<std::vector<double>, 2> values_;
};

}  // namespace

std::vector<FamilyMember> matchFamily(const Conditions& conditions, const Tuner& tuner,
                                      int coilPoints, const TuneResult& optimum) {
  Family family(conditions, tuner);
  if (optimum.outcome != TuneOutcome::NoMatchInRange) {
    if (!tuner.lTapsUh.empty()) {
      std::vector<double> taps = tuner.lTapsUh;
      std::sort(taps.begin(), taps.end());
      taps.erase(std::unique(taps.begin(), taps.end()), taps.end());
      for (std::size_t slot = 0; slot < 2; ++slot) family.sampleEach(slot, taps);
    } else {
      family.rangeEnds();
      const std::array<Span, 2> spans = family.spans();
      for (std::size_t slot = 0; slot < 2; ++slot) {
        if (spans[slot].empty()) continue;
        const Range span{spans[slot].low, spans[slot].high};
        const int count = span.max > span.min ? coilPoints : 1;
        std::vector<double> values;
        for (int i = 0; i < count; ++i) values.push_back(evenValue(span, count, i));
        family.sampleEach(slot, std::move(values));
      }
    }
  }
  family.markOptimum(optimum);
  return family.members();
}

}  // namespace peldor::circuit
