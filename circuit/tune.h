// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search: the best exact match inside a tuner's ranges (or on its coil taps), by
// least loss or least inductance, under a peak-voltage limit per capacitor; or, when nothing
// matches, the nearest setting. A pure function of its arguments, safe to call from many
// threads at once.
#pragma once

#include <vector>

#include "circuit/power_source.h"
#include "circuit/types.h"

namespace peldor::circuit {

struct Range {
  double min = 0;
  double max = 0;

  bool contains(double value) const;  // with a relative slack of 1e-9 at either end
};

struct Tuner {
  Range c1Pf;
  Range c2Pf;
  Range lUh;                     // when lTapsUh is empty
  std::vector<double> lTapsUh;   // a tapped coil: L takes only these values
  double vMaxPeakV = kLossless;  // across each capacitor, at the conditions' power
  double swrMax = 1;             // a setting with SWR up to this matches; 1: exact matches only
  // What the conditions' power is where a setting within swrMax reflects some of it: what the
  // input accepts, or a transmitter's forward power, of which the input takes 1 - |G|^2 (and
  // the voltage limit holds at that). An exact match takes the whole of either.
  PowerBasis powerBasis = PowerBasis::Input;
};

enum class Objective { LeastLoss, LeastInductance };

enum class TuneOutcome {
  Matched,
  NoMatchInRange,  // the nearest setting by SWR inside the ranges
  OverVoltage,     // matches exist, but each puts more than the limit across a capacitor:
                   // the one with the lowest capacitor voltage
  NoPowerToLoad,   // the load has no resistance: a match would turn the whole power into the
                   // parts' heat (the setting found is given all the same)
};

// The ends of the ranges that hold the nearest setting back when nothing matches: the parts at
// an end of their range, and a tapped coil (its taps are all the coil can be).
enum class RangeEnd : unsigned {
  C1Min = 1,
  C1Max = 2,
  C2Min = 4,
  C2Max = 8,
  LMin = 16,
  LMax = 32,
  LTap = 64,
};

// The RangeEnd bits of the parts exactly at an end of their range (LTap never: a tap is no end).
unsigned rangeEndsOf(const Network& network, const Tuner& tuner);

struct TuneResult {
  TuneOutcome outcome = TuneOutcome::NoMatchInRange;
  Analysis analysis;
  unsigned bindingEnds = 0;  // RangeEnd bits, for NoMatchInRange

  bool matched() const { return outcome == TuneOutcome::Matched; }
  bool binds(RangeEnd end) const { return (bindingEnds & static_cast<unsigned>(end)) != 0; }
};

// A match is SWR 1 (or the tuner's swrMax) within this.
inline constexpr double kMatchedSwrTolerance = 1e-6;

TuneResult tune(const Conditions& conditions, const Tuner& tuner, Objective objective);

// The setting inside the ranges (on the taps) with the least SWR, matched or not. A part at an
// end of its range is that end exactly.
Network nearestBySwr(const Conditions& conditions, const Tuner& tuner);

}  // namespace peldor::circuit
