// SPDX-License-Identifier: GPL-3.0-or-later
// A coverage run at several frequencies, or on several SWR circles: every load set at every
// frequency tuned in turn, each as a single coverage run streams (CSV and JSON rows go out as
// they are made and are not held), laid out as one document: a grid of counts, one JSON object,
// one CSV table.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/coverage_stream.h"
#include "output/plot_inputs.h"

namespace peldor::cli {

// A column of the grid: an SWR circle, or the one R by X grid.
struct BandLoadSet {
  std::string label;  // its heading, "SWR 3"
  std::optional<double> swr;
};

struct BandCoverageRequest {
  CoverageRequest run;  // the conditions, tuner, objective, threads and counter of every set
  std::vector<double> frequenciesMhz;
  std::vector<BandLoadSet> sets;
  std::size_t loadsPerSet = 0;
  std::function<circuit::FrequencyLoad(double frequencyMhz, const BandLoadSet& set, std::size_t)>
      load;  // safe to call from many threads
};

struct BandCoverageKept {
  output::CoverageCount count;
  std::vector<output::BandPlot> bands;  // with their loads when the run keeps its plot
};

// The format, lead lines and plot come from `request.run`.
BandCoverageKept writeBandCoverage(std::ostream& out, const BandCoverageRequest& request);

}  // namespace peldor::cli
