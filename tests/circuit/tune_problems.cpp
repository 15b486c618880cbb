// SPDX-License-Identifier: GPL-3.0-or-later
// The random problems: each quantity drawn on a logarithmic scale where it spans decades.
#include "tests/circuit/tune_problems.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace peldor::reference {

namespace {

class Draw {
 public:
  // The seed is mixed first, so that neighbouring seeds start far apart in the sequence.
  explicit Draw(std::uint64_t seed) : state_(seed) { state_ = next(); }

  // 0 to 1, 53 bits.
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
  double between(double low, double high) { return low + (high - low) * unit(); }
  double logBetween(double low, double high) { return low * std::pow(high / low, unit()); }
  bool chance(double p) { return unit() < p; }
  // A value rounded to three significant digits, as a user would type it.
  static double typed(double value) {
    const double scale = std::pow(10.0, std::floor(std::log10(value)) - 2);
    return std::round(value / scale) * scale;
  }

 private:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

circuit::Range randomRange(Draw& draw, double lowest, double highest, double widest) {
  const double low = Draw::typed(draw.logBetween(lowest, highest));
  return {low, Draw::typed(low * draw.logBetween(1.5, widest))};
}

}  // namespace

Problem randomProblem(std::uint64_t seed) {
  Draw draw(seed);
  Problem p;
  p.seed = seed;
  circuit::Conditions& c = p.conditions;
  c.frequencyMhz = Draw::typed(draw.logBetween(1.8, 30));
  const double r = draw.chance(0.25) ? draw.logBetween(1000, 6000) : draw.logBetween(2, 1000);
  double x = draw.chance(0.1) ? 0.0 : draw.logBetween(1, 1500);
  if (draw.chance(0.5)) x = -x;
  c.loadOhm = {Draw::typed(r), x == 0 ? 0.0 : std::copysign(Draw::typed(std::fabs(x)), x)};
  c.z0Ohm = draw.chance(0.85) ? 50 : 75;
  c.q.coil = draw.chance(0.1) ? circuit::kLossless : Draw::typed(draw.logBetween(40, 400));
  c.q.capacitor = draw.chance(0.5) ? circuit::kLossless : Draw::typed(draw.logBetween(200, 3000));
  c.powerW = Draw::typed(draw.logBetween(5, 1500));

  circuit::Tuner& t = p.tuner;
  if (draw.chance(0.4)) {
    t.c1Pf = {20, 400};
    t.c2Pf = {20, 400};
    t.lUh = {0.2, 28};
  } else {
    t.c1Pf = randomRange(draw, 3, 60, 200);
    t.c2Pf = randomRange(draw, 3, 60, 200);
    t.lUh = randomRange(draw, 0.05, 1, 300);
  }
  if (draw.chance(0.05)) t.c1Pf.max = t.c1Pf.min;
  if (draw.chance(0.05)) t.c2Pf.max = t.c2Pf.min;
  if (draw.chance(0.05)) t.lUh.max = t.lUh.min;
  if (draw.chance(0.15)) {
    const int taps = 3 + static_cast<int>(draw.unit() * 8);
    for (int i = 0; i < taps; ++i) t.lTapsUh.push_back(Draw::typed(draw.logBetween(0.1, 30)));
    std::sort(t.lTapsUh.begin(), t.lTapsUh.end());
    t.lTapsUh.erase(std::unique(t.lTapsUh.begin(), t.lTapsUh.end()), t.lTapsUh.end());
  }
  p.objective =
      draw.chance(0.35) ? circuit::Objective::LeastInductance : circuit::Objective::LeastLoss;
  if (draw.chance(0.5)) p.voltageShare = draw.chance(0.2) ? -0.1 : draw.between(0.01, 0.99);
  return p;
}

void describe(std::ostream& out, const Problem& p) {
  const auto number = [&](double v) {
    if (std::isinf(v)) {
      out << "kLossless";
    } else {
      out << std::setprecision(17) << v;
    }
  };
  const circuit::Conditions& c = p.conditions;
  out << "seed " << p.seed << ": {";
  number(c.frequencyMhz);
  out << ", {";
  number(c.loadOhm.real());
  out << ", ";
  number(c.loadOhm.imag());
  out << "}, ";
  number(c.z0Ohm);
  out << ", {";
  number(c.q.coil);
  out << ", ";
  number(c.q.capacitor);
  out << "}, ";
  number(c.powerW);
  out << "}, {{";
  number(p.tuner.c1Pf.min);
  out << ", ";
  number(p.tuner.c1Pf.max);
  out << "}, {";
  number(p.tuner.c2Pf.min);
  out << ", ";
  number(p.tuner.c2Pf.max);
  out << "}, {";
  number(p.tuner.lUh.min);
  out << ", ";
  number(p.tuner.lUh.max);
  out << "}, {";
  for (std::size_t i = 0; i < p.tuner.lTapsUh.size(); ++i) {
    if (i > 0) out << ", ";
    number(p.tuner.lTapsUh[i]);
  }
  out << "}, ";
  number(p.tuner.vMaxPeakV);
  out << "}, "
      << (p.objective == circuit::Objective::LeastLoss ? "Objective::LeastLoss"
                                                       : "Objective::LeastInductance");
}

}  // namespace peldor::reference
