// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest setting by SWR when nothing matches: a coarse logarithmic grid over the ranges
// finds the basins, and a compass search from the best few grid points, in logarithmic steps
// that halve when no move helps, goes down to the bottom of each.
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

constexpr int kStarts = 4;
constexpr int kMaxCompassSteps = 4000;
constexpr double kFinestStep = 1e-13;

// log C1, log C2, log L.
using Point = std::array<double, 3>;

class SwrSurface {
 public:
  SwrSurface(const Conditions& conditions, std::array<Range, 3> ranges) : conditions_(conditions) {
    for (std::size_t d = 0; d < 3; ++d) {
      low_[d] = std::log(ranges[d].min);
      high_[d] = std::log(ranges[d].max);
    }
  }

  // |reflection|, which orders settings as the SWR does; a setting with no finite figure last.
  double reflection(const Point& p) const {
    const Network network{std::exp(p[0]), std::exp(p[1]), std::exp(p[2])};
    const double magnitude =
        std::abs(reflectionCoefficient(inputImpedance(network, conditions_), conditions_.z0Ohm));
    return std::isnan(magnitude) ? std::numeric_limits<double>::infinity() : magnitude;
  }

  // Points along each free axis: fewer when all three are free.
  int gridSize() const {
    int free = 0;
    for (std::size_t d = 0; d < 3; ++d) free += high_[d] > low_[d] ? 1 : 0;
    return free >= 3 ? 20 : 48;
  }

  int pointsAlong(std::size_t d) const { return high_[d] > low_[d] ? gridSize() : 1; }

  Point gridPoint(const std::array<int, 3>& index) const {
    Point p;
    for (std::size_t d = 0; d < 3; ++d)
      p[d] = low_[d] + (high_[d] - low_[d]) * index[d] / std::max(1, pointsAlong(d) - 1);
    return p;
  }

  // Moves along one axis at a time while that lowers the reflection; halves the steps when
  // nothing does.
  Point descend(Point p) const {
    Point step;
    for (std::size_t d = 0; d < 3; ++d) step[d] = (high_[d] - low_[d]) / (gridSize() - 1);
    double value = reflection(p);
    for (int iteration = 0; iteration < kMaxCompassSteps; ++iteration) {
      bool moved = false;
      for (std::size_t d = 0; d < 3; ++d) {
        for (const double direction : {1.0, -1.0}) {
          Point trial = p;
          trial[d] = std::clamp(p[d] + direction * step[d], low_[d], high_[d]);
          const double trialValue = reflection(trial);
          if (trialValue < value) {
            p = trial;
            value = trialValue;
            moved = true;
          }
        }
      }
      if (moved) continue;
      double largest = 0;
      for (double& s : step) largest = std::max(largest, s *= 0.5);
      if (largest < kFinestStep) break;
    }
    return p;
  }

 private:
  const Conditions& conditions_;
  Point low_{};
  Point high_{};
};

struct Scored {
  double reflection;
  Point point;
};

// The best of the grid's points and of the descents from the best few of them.
Scored nearestOn(const SwrSurface& surface) {
  std::vector<Scored> grid;
  for (int i = 0; i < surface.pointsAlong(0); ++i)
    for (int j = 0; j < surface.pointsAlong(1); ++j)
      for (int k = 0; k < surface.pointsAlong(2); ++k) {
        const Point p = surface.gridPoint({i, j, k});
        grid.push_back({surface.reflection(p), p});
      }
  const auto starts = std::min<std::ptrdiff_t>(kStarts, static_cast<std::ptrdiff_t>(grid.size()));
  std::partial_sort(grid.begin(), grid.begin() + starts, grid.end(),
                    [](const Scored& a, const Scored& b) { return a.reflection < b.reflection; });
  Scored best = grid.front();
  for (std::ptrdiff_t s = 0; s < starts; ++s) {
    const Point p = surface.descend(grid[static_cast<std::size_t>(s)].point);
    const double value = surface.reflection(p);
    if (value < best.reflection) best = {value, p};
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
  std::optional<Scored> best;
  Range bestCoil;
  for (const Range& coil : coils) {
    const Scored candidate = nearestOn(SwrSurface(conditions, {tuner.c1Pf, tuner.c2Pf, coil}));
    if (!best || candidate.reflection < best->reflection) {
      best = candidate;
      bestCoil = coil;
    }
  }
  // Back from logarithms, a value at the end of its range is the end itself.
  const auto inside = [](double logValue, const Range& range) {
    return std::clamp(std::exp(logValue), range.min, range.max);
  };
  return {inside(best->point[0], tuner.c1Pf), inside(best->point[1], tuner.c2Pf),
          inside(best->point[2], bestCoil)};
}

}  // namespace peldor::circuit
