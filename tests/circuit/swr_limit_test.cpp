// SPDX-License-Identifier: GPL-3.0-or-later
// The search with an SWR limit against a brute force of its own, on seeded random problems: a
// dense grid over the three parts (in the log of each value), its best points and the
// reference's best exact match each refined by compass steps in L and C2 that keep within the
// limit and the ranges, C1 scanned over its range at each step and bisected to the limit. Whatever
// the brute force finds is a real setting within the limit, so the search must never be worse; the
// figures of the search's setting come from the reference's own model. PELDOR_SWR_PROBLEMS sets how
// many problems the sweep takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "circuit/analysis.h"
#include "circuit/power_source.h"
#include "circuit/tune.h"
#include "tests/circuit/tune_problems.h"
#include "tests/circuit/tune_reference.h"

namespace peldor::reference {
namespace {

using circuit::Objective;

constexpr int kGridPoints = 26;
constexpr int kSeeds = 4;
// How much more efficient than the search's setting the brute force's may be. Where the best
// lies in a corner of C2's range and the edge of the region within the limit, the region there
// is a sliver a few 1e-11 of L wide, and the search may stop 1e-7 of efficiency (5e-7 dB)
// short of the corner; anywhere else the two agree to the rounding.
constexpr double kEfficiencySlack = 2e-7;
// The brute force keeps this share under the voltage limit: a limit drawn at the least voltage
// of any setting is that voltage to the last bits, and two models' roundings differ there.
constexpr double kVoltageSlack = 1e-9;

struct Point {
  std::array<double, 3> logValue{};  // C1 pF, L uH, C2 pF
  Figures figures;
};

// The higher capacitor peak voltage at the power the input takes: the model's figures are at the
// conditions' power, all of which a transmitter's forward power puts in only at a match.
double peakV(const Model& model, const Figures& f) {
  if (model.tuner().powerBasis == circuit::PowerBasis::Input) return f.peakV;
  return f.peakV * std::sqrt(std::max(0.0, 1 - f.reflection * f.reflection));
}

class BruteForce {
 public:
  // The limits as the model's tuner holds them: the SWR, and the voltage at the power the
  // input takes (of a transmitter's forward power, the share its reflection leaves).
  BruteForce(const Model& model, Objective objective)
      : model_(model),
        objective_(objective),
        reflectionMax_((model.tuner().swrMax - 1) / (model.tuner().swrMax + 1)) {
    const circuit::Tuner& t = model.tuner();
    low_ = {std::log(t.c1Pf.min), std::log(t.lUh.min), std::log(t.c2Pf.min)};
    high_ = {std::log(t.c1Pf.max), std::log(t.lUh.max), std::log(t.c2Pf.max)};
  }

  // The brute force's compass steps from a setting of the search's: where the region is too
  // narrow for the grid, they show at least whether the search stopped short nearby.
  // (The setting itself may lie on the voltage limit, inside the hair the brute force keeps.)
  Point refinedFrom(const circuit::Network& n) const {
    return refine({{std::log(n.c1Pf), std::log(n.lUh), std::log(n.c2Pf)},
                   model_.figures({model_.capacitorReactance(n.c1Pf), model_.coilReactance(n.lUh),
                                   model_.capacitorReactance(n.c2Pf)})});
  }

  std::optional<Point> best() {
    const circuit::Tuner& t = model_.tuner();
    std::vector<Point> found;
    std::vector<double> coils;
    for (const double tap : t.lTapsUh) coils.push_back(std::log(tap));
    if (coils.empty())
      for (int j = 0; j < kGridPoints; ++j) coils.push_back(along(1, j));
    for (int i = 0; i < kGridPoints; ++i)
      for (const double logL : coils)
        for (int k = 0; k < kGridPoints; ++k)
          if (const auto p = at({along(0, i), logL, along(2, k)})) found.push_back(*p);
    if (const auto exact = bestMatch(model_, objective_, 400))
      if (const auto p = at({std::log(exact->network.c1Pf), std::log(exact->network.lUh),
                             std::log(exact->network.c2Pf)}))
        found.push_back(*p);
    std::sort(found.begin(), found.end(),
              [&](const Point& a, const Point& b) { return better(a, b); });
    std::optional<Point> best;
    for (std::size_t i = 0; i < found.size() && i < kSeeds; ++i) {
      const Point refined = refine(found[i]);
      if (!best || better(refined, *best)) best = refined;
    }
    // The exact match is last in no order: refine it as well.
    if (!found.empty()) {
      const Point refined = refine(found.back());
      if (!best || better(refined, *best)) best = refined;
    }
    return best;
  }

  circuit::Network network(const Point& p) const {
    return {std::exp(p.logValue[0]), std::exp(p.logValue[2]), std::exp(p.logValue[1])};
  }

  bool better(const Point& a, const Point& b) const {
    if (objective_ == Objective::LeastInductance && a.logValue[1] != b.logValue[1])
      return a.logValue[1] < b.logValue[1];
    return a.figures.efficiency > b.figures.efficiency;
  }

 private:
  double along(std::size_t part, int i) const {
    return low_[part] + (high_[part] - low_[part]) * i / (kGridPoints - 1);
  }

  std::optional<Point> at(const std::array<double, 3>& logValue) const {
    for (std::size_t part = 0; part < 3; ++part) {
      if (part == 1 && !model_.tuner().lTapsUh.empty()) continue;
      if (logValue[part] < low_[part] || logValue[part] > high_[part]) return std::nullopt;
    }
    const Setting s{model_.capacitorReactance(std::exp(logValue[0])),
                    model_.coilReactance(std::exp(logValue[1])),
                    model_.capacitorReactance(std::exp(logValue[2]))};
    const Figures f = model_.figures(s);
    if (!(f.reflection <= reflectionMax_) ||
        !(peakV(model_, f) <= model_.tuner().vMaxPeakV * (1 - kVoltageSlack)))
      return std::nullopt;
    return Point{logValue, f};
  }

  double reflectionAt(const std::array<double, 3>& logValue) const {
    return model_
        .figures({model_.capacitorReactance(std::exp(logValue[0])),
                  model_.coilReactance(std::exp(logValue[1])),
                  model_.capacitorReactance(std::exp(logValue[2]))})
        .reflection;
  }

  // The best C1 with L and C2 held: a scan over C1's range, each step between a setting
  // within the limit and one outside it bisected to the edge; and where the scan finds none
  // within it, the least reflection refined by golden sections, in case it dips under.
  std::optional<Point> bestC1(double logL, double logC2) const {
    constexpr int kC1Points = 48;
    std::optional<Point> best;
    const auto take = [&](const std::optional<Point>& p) {
      if (p && (!best || better(*p, *best))) best = p;
    };
    const auto edge = [&](double inside, double outside) {
      for (int step = 0; step < 60; ++step) {
        const double middle = 0.5 * (inside + outside);
        (at({middle, logL, logC2}) ? inside : outside) = middle;
      }
      take(at({inside, logL, logC2}));
    };
    const double width = (high_[0] - low_[0]) / (kC1Points - 1);
    std::optional<Point> previous;
    double leastReflection = 2;
    double leastAt = low_[0];
    for (int i = 0; i < kC1Points; ++i) {
      const double logC1 = low_[0] + width * i;
      const std::optional<Point> here = at({logC1, logL, logC2});
      take(here);
      if (i > 0 && previous.has_value() != here.has_value())
        here ? edge(logC1, logC1 - width) : edge(logC1 - width, logC1);
      previous = here;
      const double reflection = reflectionAt({logC1, logL, logC2});
      if (reflection < leastReflection) {
        leastReflection = reflection;
        leastAt = logC1;
      }
    }
    if (best) return best;
    double from = std::max(low_[0], leastAt - width);
    double to = std::min(high_[0], leastAt + width);
    for (int step = 0; step < 50; ++step) {
      const double m1 = from + (to - from) / 3;
      const double m2 = to - (to - from) / 3;
      if (reflectionAt({m1, logL, logC2}) < reflectionAt({m2, logL, logC2}))
        to = m2;
      else
        from = m1;
    }
    const double dip = 0.5 * (from + to);
    if (!at({dip, logL, logC2})) return best;
    edge(dip, std::max(low_[0], dip - width));
    edge(dip, std::min(high_[0], dip + width));
    return best;
  }

  // Compass steps in L and C2 (each and both), C1 the best for each, halved when none improves.
  Point refine(Point p) const {
    const bool taps = !model_.tuner().lTapsUh.empty();
    if (const auto q = bestC1(p.logValue[1], p.logValue[2]); q && better(*q, p)) p = *q;
    double step = (high_[2] - low_[2]) / kGridPoints;
    for (int round = 0; round < 2000 && step > 1e-10; ++round) {
      bool moved = false;
      for (int b = -1; b <= 1 && !moved; ++b)
        for (int c = -1; c <= 1 && !moved; ++c) {
          if ((b == 0 && c == 0) || (taps && b != 0)) continue;
          const double logL = p.logValue[1] + b * step;
          if (!taps && (logL < low_[1] || logL > high_[1])) continue;
          const double logC2 = std::clamp(p.logValue[2] + c * step, low_[2], high_[2]);
          if (const auto q = bestC1(logL, logC2); q && better(*q, p)) {
            p = *q;
            moved = true;
          }
        }
      if (!moved) step *= 0.5;
    }
    return p;
  }

  const Model& model_;
  Objective objective_;
  double reflectionMax_;
  std::array<double, 3> low_{};
  std::array<double, 3> high_{};
};

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : otherwise;
}

// An SWR limit for each seed, from 1.02 to 3.
double swrMaxFor(std::uint64_t seed) {
  const double share = std::fmod(static_cast<double>(seed) * 0.6180339887498949, 1.0);
  return 1.02 + 1.98 * share;
}

// How the search fared against the brute force over a run of problems.
struct Tally {
  int problems = 0;
  int compared = 0;
  int onlySearch = 0;  // a region narrower than the brute force's grid
  int failures = 0;    // the brute force better, or a setting found where the search found none
  double worstLossGap = 0;  // how far the brute force's efficiency is over the search's, at worst
  double largestLead = 0;   // how far the search's is over the brute force's, at most
  double worstCoilGap = 0;

  void print(const char* what) const {
    std::cout << what << ": " << problems << " problems, " << compared << " compared, "
              << onlySearch << " found by the search alone, " << failures
              << " where the brute force did better; brute force better by at most " << worstLossGap
              << " in efficiency, " << worstCoilGap << " in L (relative); search better by up to "
              << largestLead << "\n";
  }
};

// The search against the brute force on one problem, under the tuner's limits.
void compare(const Problem& problem, const circuit::Tuner& tuner, Tally& tally) {
  const circuit::TuneResult result = circuit::tune(problem.conditions, tuner, problem.objective);
  const Model model(problem.conditions, tuner);
  const std::optional<Point> brute = BruteForce(model, problem.objective).best();
  ++tally.problems;
  if (!result.matched()) {
    EXPECT_FALSE(brute) << "the brute force found a setting within the limits: C1, L, C2 "
                        << std::exp(brute->logValue[0]) << ", " << std::exp(brute->logValue[1])
                        << ", " << std::exp(brute->logValue[2]);
    if (brute) ++tally.failures;
    return;
  }
  // The search's setting, as the reference's model sees it.
  const circuit::Network& n = result.analysis.network;
  const Figures f = model.figures({model.capacitorReactance(n.c1Pf), model.coilReactance(n.lUh),
                                   model.capacitorReactance(n.c2Pf)});
  const double reflectionMax = (tuner.swrMax - 1) / (tuner.swrMax + 1);
  EXPECT_LE(f.reflection, reflectionMax + 1e-7);
  EXPECT_LE(peakV(model, f), tuner.vMaxPeakV * (1 + 1e-9));
  EXPECT_TRUE(tuner.c1Pf.contains(n.c1Pf) && tuner.c2Pf.contains(n.c2Pf));
  if (tuner.lTapsUh.empty()) {
    EXPECT_TRUE(tuner.lUh.contains(n.lUh));
  }
  if (!brute) {
    ++tally.onlySearch;
    // Not measured against the grid: only the steps from the search's own setting.
    const Point nearby = BruteForce(model, problem.objective).refinedFrom(n);
    const double gap = nearby.figures.efficiency - f.efficiency;
    const bool lessL = problem.objective == Objective::LeastInductance &&
                       std::exp(nearby.logValue[1]) < n.lUh * (1 - 1e-9);
    EXPECT_TRUE(gap <= kEfficiencySlack && !lessL)
        << "steps from the search's setting find C1, L, C2 " << std::exp(nearby.logValue[0]) << ", "
        << std::exp(nearby.logValue[1]) << ", " << std::exp(nearby.logValue[2]) << ": efficiency "
        << nearby.figures.efficiency << " against " << f.efficiency;
    if (gap > kEfficiencySlack || lessL) ++tally.failures;
    return;
  }
  ++tally.compared;
  if (problem.objective == Objective::LeastInductance) {
    const double gap = n.lUh / std::exp(brute->logValue[1]) - 1;
    tally.worstCoilGap = std::max(tally.worstCoilGap, gap);
    EXPECT_LE(gap, 1e-9) << "L " << n.lUh << " against " << std::exp(brute->logValue[1]) << " (C1 "
                         << std::exp(brute->logValue[0]) << ", C2 " << std::exp(brute->logValue[2])
                         << ")";
    if (gap > 1e-9) ++tally.failures;
    if (std::fabs(gap) > 1e-9) return;
  }
  const double gap =
      f.efficiency < brute->figures.efficiency ? brute->figures.efficiency - f.efficiency : 0.0;
  tally.worstLossGap = std::max(tally.worstLossGap, gap);
  tally.largestLead = std::max(tally.largestLead, f.efficiency - brute->figures.efficiency);
  EXPECT_LE(gap, kEfficiencySlack)
      << "the search's C1, L, C2 " << n.c1Pf << ", " << n.lUh << ", " << n.c2Pf << " against "
      << std::exp(brute->logValue[0]) << ", " << std::exp(brute->logValue[1]) << ", "
      << std::exp(brute->logValue[2]) << ": efficiency " << f.efficiency << " against "
      << brute->figures.efficiency;
  if (gap > kEfficiencySlack) ++tally.failures;
}

std::uint64_t firstSeed() {
  return fromEnvironment("PELDOR_SWR_FIRST_SEED", 1);
}
std::uint64_t lastSeed(std::uint64_t otherwise) {
  return firstSeed() + fromEnvironment("PELDOR_SWR_PROBLEMS", otherwise) - 1;
}

// The problem's tuner with the seed's SWR limit and no voltage limit; none where its coil has a
// single value, which leaves no search.
std::optional<circuit::Tuner> swrLimitedTuner(const Problem& problem) {
  circuit::Tuner tuner = problem.tuner;
  tuner.vMaxPeakV = circuit::kLossless;
  tuner.swrMax = swrMaxFor(problem.seed);
  if (tuner.lTapsUh.empty() && !(tuner.lUh.max > tuner.lUh.min)) return std::nullopt;
  return tuner;
}

TEST(SwrLimitSearch, NeverWorseThanABruteForceOverTheThreeParts) {
  Tally tally;
  for (std::uint64_t seed = firstSeed(); seed <= lastSeed(60); ++seed) {
    const Problem problem = randomProblem(seed);
    const std::optional<circuit::Tuner> tuner = swrLimitedTuner(problem);
    if (!tuner) continue;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", SWR " << tuner->swrMax);
    compare(problem, *tuner, tally);
  }
  tally.print("SWR limit");
}

// A voltage limit that binds: between the least capacitor voltage of any setting within the SWR
// limit (as the search finds it) and that of the best setting without a voltage limit, at the
// input's power or, for every third problem, at a transmitter's forward power. Where it binds, the
// best C1 may lie anywhere in the stretch the SWR limit leaves it, and some problems have no
// setting under it at all.
TEST(SwrLimitSearch, NeverWorseThanABruteForceUnderAVoltageLimit) {
  Tally tally;
  for (std::uint64_t seed = firstSeed(); seed <= lastSeed(60); ++seed) {
    const Problem problem = randomProblem(seed);
    std::optional<circuit::Tuner> limited = swrLimitedTuner(problem);
    if (!limited) continue;
    circuit::Tuner& tuner = *limited;
    if (seed % 3 == 0) tuner.powerBasis = circuit::PowerBasis::Transmitter;
    const circuit::TuneResult unlimited =
        circuit::tune(problem.conditions, tuner, problem.objective);
    if (!unlimited.matched()) continue;
    const Model model(problem.conditions, tuner);
    const auto peakOf = [&](const circuit::Network& n) {
      return peakV(model,
                   model.figures({model.capacitorReactance(n.c1Pf), model.coilReactance(n.lUh),
                                  model.capacitorReactance(n.c2Pf)}));
    };
    circuit::Tuner lowest = tuner;
    lowest.vMaxPeakV = 0;
    const double least =
        peakOf(circuit::tune(problem.conditions, lowest, problem.objective).analysis.network);
    const double share = std::fmod(static_cast<double>(seed) * 0.7548776662466927, 1.0);
    tuner.vMaxPeakV = least + share * (peakOf(unlimited.analysis.network) - least);
    SCOPED_TRACE(::testing::Message()
                 << "seed " << seed << ", SWR " << tuner.swrMax << ", " << tuner.vMaxPeakV << " V");
    compare(problem, tuner, tally);
  }
  tally.print("SWR and voltage limits");
}

// A limit a hair above 1 gives the exact match's setting, or one within the hair of it.
TEST(SwrLimitSearch, ALimitJustAboveOneKeepsTheExactMatch) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const Problem problem = randomProblem(seed);
    circuit::Tuner tuner = problem.tuner;
    tuner.vMaxPeakV = circuit::kLossless;
    const circuit::TuneResult exact = circuit::tune(problem.conditions, tuner, problem.objective);
    tuner.swrMax = 1 + 1e-9;
    const circuit::TuneResult near = circuit::tune(problem.conditions, tuner, problem.objective);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    ASSERT_EQ(exact.outcome, near.outcome);
    if (!exact.matched()) continue;
    EXPECT_GE(near.analysis.efficiency, exact.analysis.efficiency - 1e-12);
    EXPECT_LE(near.analysis.efficiency, exact.analysis.efficiency + 1e-7);
  }
}

}  // namespace
}  // namespace peldor::reference
