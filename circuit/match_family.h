// SPDX-License-Identifier: GPL-3.0-or-later
// Every exact match a tuner can take: along each branch of the coil-held matches, the settings
// at L sampled evenly over the coil's range (or at every tap), the settings where a branch
// meets a capacitor's range end, and the tuner search's own answer, each analysed. A ham picks
// among them by more than the loss: a capacitor away from its stop, a margin under a rating.
#pragma once

#include <vector>

#include "circuit/tune.h"

namespace peldor::circuit {

struct FamilyMember {
  int branch = 0;   // 1 or 2 (the coil-held solver's two roots); 0 for a setting that is no match
  int stretch = 0;  // from 0 along its branch: a new one wherever the branch left the ranges
  bool optimum = false;    // the search's answer (the nearest setting when nothing matches)
  unsigned rangeEnds = 0;  // RangeEnd bits of the parts exactly at an end of their range
  Analysis analysis;
};

// Each branch at `coilPoints` values of L spread evenly over the stretch of the coil where it is
// inside the ranges (a tapped coil: at each tap), and where C1 or C2 is at an end of its range.
// The members run branch by branch, each in rising L; a sample outside the capacitors' ranges
// is no setting of the tuner and is left out.
// `optimum` is tune()'s result for the same conditions and tuner: its setting is a member,
// bit for bit, marked; when it matched nothing it is the only member, on branch 0. Needs a
// tuner whose swrMax is 1 (exact matches).
std::vector<FamilyMember> matchFamily(const Conditions& conditions, const Tuner& tuner,
                                      int coilPoints, const TuneResult& optimum);

}  // namespace peldor::circuit
