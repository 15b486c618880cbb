// SPDX-License-Identifier: GPL-3.0-or-later
// What the plots draw, as plain values: the command line fills these from the engine's results,
// so the plots know nothing of how the figures were made.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "circuit/swr_band.h"

namespace peldor::output {

struct SweepPlotPoint {
  double frequencyMhz;
  std::complex<double> zinOhm;
  double swr;     // may be infinite
  double lossDb;  // may be infinite, or NaN where no power enters the input
};

struct SweepPlot {
  std::string title;     // what was swept
  std::string subtitle;  // the inputs: network, load, Z0
  double z0Ohm;
  std::vector<SweepPlotPoint> points;      // in frequency order
  std::optional<circuit::SwrEdges> swr15;  // none when the SWR never gets below 1.5
  std::optional<circuit::SwrEdges> swr2;
};

struct CoveragePlotLoad {
  std::complex<double> loadOhm;
  bool matched;
  double lossDb;  // of the best setting; not drawn when not matched
  // Not matched because every match is over the voltage limit: it would match at less power.
  bool overVoltage = false;
};

// The loss colour bar's ends, in dB, when fixed so that plots of several runs compare.
struct LossScale {
  double lowDb;
  double highDb;
};

struct CoveragePlot {
  std::string title;
  std::string subtitle;
  double z0Ohm;
  std::optional<double> swrCircle;  // the circle the loads were put on, when they were
  std::vector<CoveragePlotLoad> loads;
  std::optional<LossScale> lossScale = std::nullopt;  // none: from 0 to the most loss
};

// A chart of a run of several frequencies: the loads of one frequency.
struct BandPlot {
  double frequencyMhz;
  std::vector<double> swrCircles;  // the circles its loads are on; none for a grid
  std::size_t matched;
  std::vector<CoveragePlotLoad> loads;
};

struct BandsPlot {
  std::string title;
  std::string subtitle;  // the tuner
  std::string loads;     // what loads, at which frequencies
  double z0Ohm;
  std::optional<LossScale> lossScale;  // none: from 0 to the most loss of any band
  std::vector<BandPlot> bands;
};

}  // namespace peldor::output
