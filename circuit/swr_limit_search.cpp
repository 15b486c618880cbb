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
// setting is then polished to the last bits of L and C2. Under a voltage limit, each
// capacitor's peak voltage is a quadratic condition on C1's reactance too (C1's grows with it,
// C2's falls as the input's resistance rises), so the C1s of an (L, C2) that keep within both
// limits are a few intervals, solved exactly, and the best C1 is the least reactance among
// them; the region within the limits then has edges and seams of the voltage's as well, which
// the 1-D searches bisect to and refine alike.
#include "circuit/swr_limit_search.h"

#include <algorithm>
#include <array>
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
#include "circuit/portable_math.h"
#include "circuit/power_source.h"

namespace peldor::circuit {

namespace {

constexpr int kCoilPoints = 48;
constexpr int kC2Points = 64;
constexpr int kRefineSteps = 80;
constexpr double kFinest = 1e-11;  // in the log of a part's value
constexpr double kNone = std::numeric_limits<double>::infinity();
// The voltage limit is solved for a hair inside itself, so that the setting's own analysis,
// which rounds its own way, finds it under the limit too.
constexpr double kVoltageMargin = 1e-12;

double squared(double x) {
  return x * x;
}

// |z|, by the square root, which rounds alike everywhere (the library's hypot does not).
double magnitude(Complex z) {
  return std::sqrt(std::norm(z));
}

// q(x) <= 0, to the rounding of its evaluation.
bool holds(const Quadratic& q, double x) {
  return (q.q2 * x + q.q1) * x + q.q0 <= 0;
}

// The least x in [low, high] where every one of the conditions holds. Between consecutive
// roots each condition keeps its sign, so the answer is a root or the low end; a root's last
// bits are bisected on the conditions themselves.
template <std::size_t N>
std::optional<double> leastWhereAllHold(const std::array<Quadratic, N>& conditions, double low,
                                        double high) {
  if (!(low <= high)) return std::nullopt;
  const auto all = [&](double x) {
    return std::all_of(conditions.begin(), conditions.end(),
                       [x](const Quadratic& q) { return holds(q, x); });
  };
  // The ends and the roots between them, kept in order as they come.
  std::array<double, 2 * N + 2> points{low, high};
  std::size_t count = 2;
  for (const Quadratic& q : conditions) {
    const Roots roots = realRoots(q);
    for (int i = 0; i < roots.count; ++i) {
      const double x = roots.values[static_cast<std::size_t>(i)];
      if (!(x > low && x < high)) continue;
      std::size_t at = count++;
      for (; points[at - 1] > x; --at) points[at] = points[at - 1];
      points[at] = x;
    }
  }
  // From a point where the conditions fail to one where they hold, the last bit that holds.
  const auto edge = [&](double failing, double holding) {
    for (int step = 0; step < kRefineSteps; ++step) {
      const double middle = 0.5 * (failing + holding);
      if (middle == failing || middle == holding) break;
      (all(middle) ? holding : failing) = middle;
    }
    return holding;
  };
  for (std::size_t k = 0; k < count; ++k) {
    if (all(points[k])) {
      if (k == 0) return points[k];
      const double before = 0.5 * (points[k - 1] + points[k]);
      return all(before) ? before : edge(before, points[k]);
    }
    if (k + 1 == count) break;
    const double middle = 0.5 * (points[k] + points[k + 1]);
    if (all(middle)) return edge(points[k], middle);
  }
  return std::nullopt;
}

// The T network in reactances, with the SWR limit as a reflection: |G|^2 <= gamma2.
class Circuit {
 public:
  Circuit(const Conditions& conditions, const Tuner& tuner)
      : omega_(angularFrequency(conditions.frequencyMhz)),
        capacitor_(capacitorPerOhm(conditions.q.capacitor)),
        coil_(coilPerOhm(conditions.q.coil)),
        load_(conditions.loadOhm),
        z0_(conditions.z0Ohm),
        gamma2_(squared((tuner.swrMax - 1) / (tuner.swrMax + 1))),
        vMax2_(squared(tuner.vMaxPeakV * (1 - kVoltageMargin))),
        powerW_(conditions.powerW),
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

  // |G|^2 <= gamma2 ahead of the shunt zp, as a condition on C1's reactance.
  Quadratic withinSwr(Complex zp) const {
    const Complex a = zp - z0_;
    const Complex b = zp + z0_;
    return {(1 - gamma2_) * std::norm(capacitor_),
            2 * ((a - gamma2_ * b) * std::conj(capacitor_)).real(),
            std::norm(a) - gamma2_ * std::norm(b)};
  }

  // C1's reactances inside its range that keep |G|^2 <= gamma2 ahead of the shunt zp.
  std::optional<std::pair<double, double>> c1Interval(Complex zp) const {
    const Roots roots = realRoots(withinSwr(zp));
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

  // Each capacitor's peak voltage under the limit, as conditions on C1's reactance x with the
  // coil's xl and C2's x2 held. The input current is |I|^2 = P / Re Zin at an input's power P,
  // 4 W Z0 / |Zin + Z0|^2 from a transmitter's forward power W; C1's voltage is |I| x |c| and
  // C2's |I| |d| x2 |c|, d the share of the input current that C2 carries.
  std::array<Quadratic, 2> underVoltage(double xl, double x2) const {
    const Complex zc = xl * coil_;
    const Complex zb = x2 * capacitor_ + load_;
    const Complex zp = quotient(zc * zb, zc + zb);
    const double cc = std::norm(capacitor_);
    const double c2Share = std::norm(quotient(zc, zc + zb)) * x2 * x2 * cc;
    if (tuner_.powerBasis == PowerBasis::Input) {
      const double r = capacitor_.real();
      return {Quadratic{2 * powerW_ * cc, -vMax2_ * r, -vMax2_ * zp.real()},
              Quadratic{0, -vMax2_ * r, 2 * powerW_ * c2Share - vMax2_ * zp.real()}};
    }
    const Complex e = zp + z0_;
    const double w = 8 * powerW_ * z0_;
    const double cross = -2 * vMax2_ * (e * std::conj(capacitor_)).real();
    return {Quadratic{(w - vMax2_) * cc, cross, -vMax2_ * std::norm(e)},
            Quadratic{-vMax2_ * cc, cross, w * c2Share - vMax2_ * std::norm(e)}};
  }

  // The least lossy C1's reactance with the coil and C2 held: C1's loss grows with its
  // reactance, so the least reactance in its range within the limits. `polished`: the SWR's
  // edge to the last bits (under a voltage limit it always is).
  std::optional<double> leastLossC1(double xl, double x2, bool polished) const {
    const Complex zp = shunt(xl, x2);
    if (!std::isfinite(tuner_.vMaxPeakV)) {
      const auto c1 = c1Interval(zp);
      if (!c1) return std::nullopt;
      return polished ? lowEndPolished(zp, c1->first) : c1->first;
    }
    const std::array<Quadratic, 2> voltage = underVoltage(xl, x2);
    return leastWhereAllHold(std::array{withinSwr(zp), voltage[0], voltage[1]}, x1Low_, x1High_);
  }

  // Where the two capacitors' voltages are equal, x = |d| x2: with C1's voltage rising along x
  // and C2's falling, the C1 with the least of the higher one, in C1's interval within the SWR
  // limit.
  std::optional<double> balancedC1(double xl, double x2) const {
    const Complex zc = xl * coil_;
    const Complex zb = x2 * capacitor_ + load_;
    const auto c1 = c1Interval(quotient(zc * zb, zc + zb));
    if (!c1) return std::nullopt;
    return std::clamp(magnitude(quotient(zc, zc + zb)) * x2, c1->first, c1->second);
  }

  // The higher capacitor peak voltage at balancedC1, the least there is within the SWR limit
  // (at an input's power exactly; from a transmitter nearly), or infinity where none is.
  double lowestPeak(double xl, double x2) const {
    const auto x1 = balancedC1(xl, x2);
    if (!x1) return kNone;
    const Complex zc = xl * coil_;
    const Complex zb = x2 * capacitor_ + load_;
    const Complex zin = quotient(zc * zb, zc + zb) + *x1 * capacitor_;
    const double current2 = tuner_.powerBasis == PowerBasis::Input
                                ? powerW_ / zin.real()
                                : 4 * powerW_ * z0_ / std::norm(zin + z0_);
    const double perAmpere =
        magnitude(capacitor_) * std::max(*x1, magnitude(quotient(zc, zc + zb)) * x2);
    return std::sqrt(2 * current2) * perAmpere;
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
  double vMax2_;
  double powerW_;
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

// A part's value at logX, its log; the range's ends exactly, as given.
double partAtLog(const Range& range, double logMin, double logMax, double logX) {
  return logX <= logMin ? range.min : logX >= logMax ? range.max : portableExp(logX);
}

// The least value met by a golden-section search over [from, to], and optionally where.
template <typename Value>
double goldenMinimum(double from, double to, Value value, double* where = nullptr) {
  const GoldenMinimum<double> least = goldenSection(from, to, kRefineSteps, kFinest, value);
  if (where != nullptr) *where = least.where;
  return least.value;
}

// The least of value (infinite where no setting is within the limits) over one part's range, in
// the log of its value. reflection, the least |G|^2 with this part at a value, says where the
// region within the SWR limit lies, also where it is too narrow for the grid; inLimits, whether
// a setting with the part at a value is within the limits, where the region's edges are.
// Under a voltage limit vMax, voltage, the least capacitor voltage of a setting within the SWR
// limit with this part at a value (infinite where there is none), shows where the region
// within both limits is too narrow for the grid.
template <typename Value, typename Reflection, typename InLimits, typename Voltage>
double leastAlong(const Range& range, int points, double gamma2, Value value, Reflection reflection,
                  InLimits inLimits, double vMax, Voltage voltage) {
  const double logMin = portableLog(range.min);
  const double logMax = portableLog(range.max);
  const auto at = [&](double logX) { return value(partAtLog(range, logMin, logMax, logX)); };
  const auto reflectionAt = [&](double logX) {
    return reflection(partAtLog(range, logMin, logMax, logX));
  };
  const auto within = [&](double logX) { return inLimits(partAtLog(range, logMin, logMax, logX)); };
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
  const auto voltageAt = [&](double logX) {
    return voltage(partAtLog(range, logMin, logMax, logX));
  };
  // A region too narrow for the grid, between grid points both outside it, where measure dips
  // under threshold: from its least, bisected out to its edges. The least may lie at the edge of
  // where the measure is defined at all (the voltage's, at the SWR limit's edge), closer than
  // golden sections come: that edge, bisected, is a candidate too.
  const auto narrow = [&](std::size_t before, std::size_t after, auto measure, double threshold) {
    double dip = grid[before];
    if (goldenMinimum(grid[before], grid[after], measure, &dip) > threshold) {
      const auto defined = [&](double logX) { return std::isfinite(measure(logX)); };
      const auto edgeWithin = [&](std::size_t side) {
        if (defined(grid[side])) return false;
        const double end = bisect(dip, grid[side], defined);
        if (!(measure(end) <= threshold)) return false;
        dip = end;
        return true;
      };
      if (!edgeWithin(before) && !edgeWithin(after)) return;
    }
    // Under the SWR limit there but over the voltage limit: the setting with the least voltage
    // in the stretch within the SWR limit, at its least or at either end.
    if (std::isfinite(vMax) && !std::isfinite(at(dip))) {
      const auto under = [&](double logX) { return measure(logX) <= threshold; };
      const double low = bisect(dip, grid[before], under);
      const double high = bisect(dip, grid[after], under);
      goldenMinimum(low, high, voltageAt, &dip);
      for (const double end : {low, high})
        if (voltageAt(end) < voltageAt(dip)) dip = end;
    }
    least = std::min(least, at(dip));
    const double low = bisect(dip, grid[before], within);
    const double high = bisect(dip, grid[after], within);
    least = std::min({least, at(low), at(high)});
    refine(low, high);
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
      narrow(before, after, reflectionAt, gamma2);
    }
  }
  if (!std::isfinite(vMax)) return least;
  std::vector<double> voltages(grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) voltages[i] = voltageAt(grid[i]);
  for (std::size_t i = 0; i <= last; ++i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i == last ? last : i + 1;
    if (std::isfinite(values[i]) || !std::isfinite(voltages[i]) || voltages[i] > voltages[before] ||
        voltages[i] > voltages[after])
      continue;
    narrow(before, after, voltageAt, vMax);
  }
  return least;
}

// The least of reflection (or of any measure) over one part's range: the grid's least, refined.
template <typename Reflection>
double leastReflectionAlong(const Range& range, int points, Reflection reflection) {
  if (!(range.max > range.min)) return reflection(range.min);
  const double logMin = portableLog(range.min);
  const double logMax = portableLog(range.max);
  const auto at = [&](double logX) { return reflection(partAtLog(range, logMin, logMax, logX)); };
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
    const double peak = peakTaken(analysis);
    if (peak > tuner_.vMaxPeakV) {
      if (!lowestVoltage_ || peak < peakTaken(*lowestVoltage_)) lowestVoltage_ = analysis;
      return kNone;
    }
    if (!best_ || better(analysis, *best_)) best_ = analysis;
    return 1 - analysis.efficiency;
  }

  // The least loss at (L, C2), C1 the least lossy one within the limits. Where the voltage
  // limit leaves none, the C1 with the least voltage within the SWR limit stands for the
  // lowest voltage.
  double lossAt(double lUh, double c2Pf) {
    const double xl = circuit_.coilX(lUh);
    const double x2 = circuit_.capacitorX(c2Pf);
    if (const auto x1 = circuit_.leastLossC1(xl, x2, false))
      return consider(Network{circuit_.c1For(*x1), c2Pf, lUh});
    if (const auto x1 = circuit_.balancedC1(xl, x2); x1 && limited())
      consider(Network{circuit_.c1For(*x1), c2Pf, lUh});
    return kNone;
  }

  bool limited() const { return std::isfinite(tuner_.vMaxPeakV); }

  double reflectionAt(double lUh, double c2Pf) const {
    return circuit_.leastReflection(circuit_.shunt(circuit_.coilX(lUh), circuit_.capacitorX(c2Pf)));
  }

  double voltageAt(double lUh, double c2Pf) const {
    return circuit_.lowestPeak(circuit_.coilX(lUh), circuit_.capacitorX(c2Pf));
  }

  double voltageAtCoil(double lUh) const {
    return leastReflectionAlong(tuner_.c2Pf, kC2Points,
                                [&](double c2Pf) { return voltageAt(lUh, c2Pf); });
  }

  double reflectionAtCoil(double lUh) const {
    return leastReflectionAlong(tuner_.c2Pf, kC2Points,
                                [&](double c2Pf) { return reflectionAt(lUh, c2Pf); });
  }

  // The least loss with the coil at lUh, over C2: the smooth pieces and the region's edges, and
  // the seams where C1 is at an end of its range with the SWR at the limit.
  double bestAtCoil(double lUh) {
    const auto reflection = [&](double c2Pf) { return reflectionAt(lUh, c2Pf); };
    const auto loss = [&](double c2Pf) { return lossAt(lUh, c2Pf); };
    const auto inLimits = [&](double c2Pf) {
      return limited() ? std::isfinite(loss(c2Pf)) : reflection(c2Pf) <= circuit_.gamma2();
    };
    double least = leastAlong(tuner_.c2Pf, kC2Points, circuit_.gamma2(), loss, reflection, inLimits,
                              tuner_.vMaxPeakV, [&](double c2Pf) { return voltageAt(lUh, c2Pf); });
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
    const auto best = [&](double lUh) { return bestAtCoil(lUh); };
    const auto inLimits = [&](double lUh) {
      return limited() ? std::isfinite(best(lUh)) : reach(lUh) <= circuit_.gamma2();
    };
    if (objective_ == Objective::LeastInductance) {
      leastCoil(reach, inLimits);
      return;
    }
    leastAlong(tuner_.lUh, kCoilPoints, circuit_.gamma2(), best, reach, inLimits, tuner_.vMaxPeakV,
               [&](double lUh) { return voltageAtCoil(lUh); });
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
      const auto x1 = circuit_.leastLossC1(circuit_.coilX(lUh), circuit_.capacitorX(c2Pf), true);
      if (!x1) return kNone;
      return consider(Network{circuit_.c1For(*x1), c2Pf, lUh});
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
          return std::clamp(value * portableExp(way * t), range.min, range.max);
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
          const double nextL = lUh * portableExp(dl * step);
          const double nextC2 = c2Pf * portableExp(dc * step);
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
      const auto x1 =
          circuit_.leastLossC1(circuit_.coilX(lUhAt), circuit_.capacitorX(c2PfAt), true);
      if (!x1) return;
      const Analysis at =
          analyseForSearch(Network{circuit_.c1For(*x1), c2PfAt, lUhAt}, conditions_);
      if (at.swr <= tuner_.swrMax + kMatchedSwrTolerance && peakTaken(at) <= tuner_.vMaxPeakV &&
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
  // The least L at which some setting is within the limits, and the best setting there.
  template <typename Reach, typename InLimits>
  void leastCoil(Reach reach, InLimits inLimits) {
    const auto within = [&](double logL) { return inLimits(portableExp(logL)); };
    const double logMin = portableLog(tuner_.lUh.min);
    const double logMax = portableLog(tuner_.lUh.max);
    if (inLimits(tuner_.lUh.min) || !(logMax > logMin)) {
      bestAtCoil(tuner_.lUh.min);
      return;
    }
    double previous = logMin;
    double previousReach = reach(tuner_.lUh.min);
    bool falling = false;
    // Under a voltage limit, the least voltage within the SWR limit along L, and whether it falls.
    const auto voltage = [&](double logL) { return voltageAtCoil(portableExp(logL)); };
    double previousVoltage = limited() ? voltage(logMin) : kNone;
    bool voltageFalling = false;
    // A setting within the limits at logL, whose region starts above `below`: its least L.
    const auto regionAt = [&](double logL, double below) {
      if (!(voltage(logL) <= tuner_.vMaxPeakV) || !within(logL)) return false;
      settleAbove(bisect(logL, below, within));
      return true;
    };
    for (int i = 1; i < kCoilPoints; ++i) {
      const double logL =
          i == kCoilPoints - 1 ? logMax : logMin + (logMax - logMin) * i / (kCoilPoints - 1);
      const double here = reach(portableExp(logL));
      if (here <= circuit_.gamma2() && within(logL)) {
        settleAbove(bisect(logL, previous, within));
        return;
      }
      // Within the SWR limit here but over the voltage limit: a region too narrow for the grid
      // where the voltage dips under it, or at the edge of the SWR's region below, where the
      // least voltage may lie.
      const double hereVoltage = limited() ? voltage(logL) : kNone;
      if (limited() && here <= circuit_.gamma2()) {
        const double before = std::max(logMin, previous - (logMax - logMin) / (kCoilPoints - 1));
        double dip = previous;
        if (voltageFalling && hereVoltage > previousVoltage) {
          goldenMinimum(before, logL, voltage, &dip);
          if (regionAt(dip, before)) return;
        }
        if (previousReach > circuit_.gamma2()) {
          const double edge = bisect(
              logL, previous, [&](double x) { return reach(portableExp(x)) <= circuit_.gamma2(); });
          goldenMinimum(edge, logL, voltage, &dip);
          if (regionAt(edge, previous) || regionAt(dip, previous)) return;
        }
      }
      voltageFalling = hereVoltage < previousVoltage;
      previousVoltage = hereVoltage;
      // A region too narrow for the grid, where the reach dips between two grid points.
      if (falling && here > previousReach) {
        const double before = std::max(logMin, previous - (logMax - logMin) / (kCoilPoints - 1));
        double dip = previous;
        if (goldenMinimum(
                before, logL, [&](double x) { return reach(portableExp(x)); }, &dip) <=
                circuit_.gamma2() &&
            within(dip)) {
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
      if (std::isfinite(bestAtCoil(portableExp(logEdge + nudge)))) return;
  }

  bool better(const Analysis& a, const Analysis& b) const {
    if (objective_ == Objective::LeastInductance && a.network.lUh != b.network.lUh)
      return a.network.lUh < b.network.lUh;
    return a.efficiency > b.efficiency;
  }

  // The higher capacitor peak voltage at the power the input takes: the analysis is at the
  // conditions' power, which from a transmitter the input takes only in part off a match.
  double peakTaken(const Analysis& analysis) const {
    const double peak = std::max(analysis.c1.vPeakV, analysis.c2.vPeakV);
    if (tuner_.powerBasis == PowerBasis::Input) return peak;
    return peak * std::sqrt(acceptedFraction(analysis.zinOhm, analysis.conditions.z0Ohm));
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
