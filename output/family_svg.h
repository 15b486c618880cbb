// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of a family of matches: C1 and C2 against L above, the loss against L below, each
// branch its own line, the capacitors' range ends, the stretches over a rating, and the
// optimum marked.
#pragma once

#include <string>
#include <vector>

#include "circuit/tune.h"

namespace peldor::output {

struct FamilyPlotPoint {
  int branch;   // 1 or 2; 0 for a setting that matches nothing (not drawn on a curve)
  int stretch;  // a line is broken between stretches
  double lUh;
  double c1Pf;
  double c2Pf;
  double lossDb;
  bool overRating;
  bool optimum;
};

struct FamilyPlot {
  std::string title;
  std::string subtitle;
  circuit::Range lUh;  // the coil's range, or its least and greatest tap: the L axis's bounds
  circuit::Range c1Pf;
  circuit::Range c2Pf;
  bool tapped = false;                  // each point drawn as a dot
  std::vector<FamilyPlotPoint> points;  // branch by branch, in rising L
};

// The whole SVG document; with no point on a branch it says that nothing matches.
std::string familySvg(const FamilyPlot& plot);

}  // namespace peldor::output
