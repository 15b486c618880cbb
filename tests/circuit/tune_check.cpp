// SPDX-License-Identifier: GPL-3.0-or-later
// The check of one problem. The search's setting is judged by the reference's own model, not
// by the engine's analysis.
#include "tests/circuit/tune_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "tests/circuit/tune_reference.h"

namespace peldor::reference {

namespace {

// Relative margins far above the rounding of either side, far below what a missed optimum
// costs.
constexpr double kEfficiencyMargin = 1e-9;
constexpr double kRelativeMargin = 1e-9;

std::string networkText(const circuit::Network& n) {
  std::ostringstream out;
  out.precision(17);
  out << "C1 " << n.c1Pf << " C2 " << n.c2Pf << " L " << n.lUh;
  return out.str();
}

// Whether a part is close to an end of its range, and whether it is not that end itself.
void judgeEnds(double value, const circuit::Range& range, Verdict& v) {
  for (const double end : {range.min, range.max}) {
    if (!(std::fabs(value - end) <= 1e-9 * end)) continue;
    v.nearRangeEnd = true;
    if (value != end) v.offRangeEnd = true;
  }
}

Setting settingOf(const Model& model, const circuit::Network& n) {
  return {model.capacitorReactance(n.c1Pf), model.coilReactance(n.lUh),
          model.capacitorReactance(n.c2Pf)};
}

}  // namespace

circuit::Tuner tunerOf(const Problem& p) {
  circuit::Tuner tuner = p.tuner;
  if (!p.voltageShare) return tuner;
  const auto peak = [](const circuit::Analysis& a) { return std::max(a.c1.vPeakV, a.c2.vPeakV); };
  const circuit::TuneResult unlimited = circuit::tune(p.conditions, tuner, p.objective);
  if (!unlimited.matched()) return tuner;
  circuit::Tuner lowest = tuner;
  lowest.vMaxPeakV = 0;
  const double least = peak(circuit::tune(p.conditions, lowest, p.objective).analysis);
  tuner.vMaxPeakV = least + *p.voltageShare * (peak(unlimited.analysis) - least);
  return tuner;
}

Verdict check(const Problem& p, int coilPoints) {
  const circuit::Tuner tuner = tunerOf(p);
  const bool limited = std::isfinite(tuner.vMaxPeakV);
  const Model model(p.conditions, tuner);
  Verdict v;
  v.ours = circuit::tune(p.conditions, tuner, p.objective);
  const circuit::Network& n = v.ours.analysis.network;
  const Figures ours = model.figures(settingOf(model, n));
  std::ostringstream detail;
  detail.precision(17);
  detail << "ours " << networkText(n) << " |G| " << ours.reflection << " eff " << ours.efficiency
         << " Vpk " << ours.peakV << "; ";

  const bool tapped = !tuner.lTapsUh.empty();
  judgeEnds(n.c1Pf, tuner.c1Pf, v);
  judgeEnds(n.c2Pf, tuner.c2Pf, v);
  if (!tapped) judgeEnds(n.lUh, tuner.lUh, v);

  const bool loss = p.objective == circuit::Objective::LeastLoss;
  const std::optional<Found> best = bestMatch(model, p.objective, coilPoints);
  if (best) {
    v.category = std::string(loss ? "least loss" : "least L") + (limited ? ", voltage limit" : "") +
                 (loss && !limited && p.conditions.loadOhm.real() >= 1000 ? ", R >= 1 kohm" : "") +
                 (tapped ? ", taps" : "");
    detail << "reference " << networkText(best->network) << " eff " << best->figures.efficiency
           << " Vpk " << best->figures.peakV;
    v.detail = detail.str();
    if (!v.ours.matched()) {
      v.failed = true;
      v.shortfall = std::numeric_limits<double>::infinity();
      return v;
    }
    // The search's match must be one: inside the ranges, under the limit (both with their
    // slack) and presenting Z0.
    const bool holds = tuner.c1Pf.contains(n.c1Pf) && tuner.c2Pf.contains(n.c2Pf) &&
                       (tapped ? std::count(tuner.lTapsUh.begin(), tuner.lTapsUh.end(), n.lUh) > 0
                               : tuner.lUh.contains(n.lUh)) &&
                       ours.reflection < 1e-6 && ours.peakV <= tuner.vMaxPeakV * (1 + 1e-9);
    if (!holds) {
      v.failed = true;
      v.detail += "; the search's match does not hold";
      return v;
    }
    if (loss) {
      v.failed = best->figures.efficiency > ours.efficiency + kEfficiencyMargin;
      v.shortfall = 10 * std::log10(best->figures.efficiency / ours.efficiency);
    } else {
      v.failed = best->network.lUh < n.lUh * (1 - kRelativeMargin);
      v.shortfall = n.lUh / best->network.lUh - 1;
    }
    return v;
  }
  const std::optional<Found> lowest = limited ? leastVoltageMatch(model, coilPoints) : std::nullopt;
  if (lowest) {
    v.category = "every match over the limit";
    detail << "reference " << networkText(lowest->network) << " Vpk " << lowest->figures.peakV;
    v.detail = detail.str();
    if (v.ours.outcome == circuit::TuneOutcome::OverVoltage) {
      v.failed = ours.peakV > lowest->figures.peakV * (1 + kRelativeMargin);
      v.shortfall = ours.peakV / lowest->figures.peakV - 1;
    } else {
      // A match the reference's grid missed counts for the search, if it holds.
      v.failed = !(v.ours.matched() && ours.peakV <= tuner.vMaxPeakV * (1 + 1e-12));
    }
    return v;
  }
  v.category = "no match";
  const Found nearest = nearestBySwr(model, 40);
  detail << "reference " << networkText(nearest.network) << " |G| " << nearest.figures.reflection;
  v.detail = detail.str();
  if (v.ours.matched()) {
    v.failed = !(ours.reflection < 1e-6 && ours.peakV <= tuner.vMaxPeakV * (1 + 1e-12));
    return v;
  }
  const auto swr = [](double g) { return (1 + g) / (1 - g); };
  v.failed = ours.reflection > nearest.figures.reflection * (1 + kRelativeMargin) + 1e-15;
  v.shortfall = swr(ours.reflection) / swr(nearest.figures.reflection) - 1;
  return v;
}

}  // namespace peldor::reference
