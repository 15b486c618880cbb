// SPDX-License-Identifier: GPL-3.0-or-later
// One problem's search checked against the reference: which kind of problem it is, whether the
// search fell short of what the reference found, and by how much.
#pragma once

#include <string>

#include "circuit/tune.h"
#include "tests/circuit/tune_problems.h"

namespace peldor::reference {

struct Verdict {
  std::string category;
  bool failed = false;
  double shortfall = 0;  // in the category's own measure: dB, a share of L, of SWR, of V
  std::string detail;
  // A part within 1e-9 of an end of its range, and whether it is that end to the last bit.
  bool nearRangeEnd = false;
  bool offRangeEnd = false;
  circuit::TuneResult ours;
};

// coilPoints: the reference's grid along L.
Verdict check(const Problem& problem, int coilPoints);

// The tuner of the problem with its voltage limit set, as the search sees it.
circuit::Tuner tunerOf(const Problem& problem);

}  // namespace peldor::reference
