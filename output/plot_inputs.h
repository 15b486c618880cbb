// What the plots draw, as plain values: the command line fills these from the engine's results,
// so the plots know nothing of how the figures were made.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "circuit/swr_band.h"

namespace peldor {

struct SweepPlotPoint {
  double frequency_mhz;
  std::complex<double> zin_ohm;
  double swr;      // may be infinite
  double loss_db;  // may be infinite
};

struct SweepPlot {
  std::string title;     // what was swept
  std::string subtitle;  // the inputs: network, load, Z0
  double z0_ohm;
  std::vector<SweepPlotPoint> points;  // in frequency order
  std::optional<SwrEdges> swr_1_5;     // none when the SWR never gets below 1.5
  std::optional<SwrEdges> swr_2;
};

struct CoveragePlotLoad {
  std::complex<double> load_ohm;
  bool matched;
  double loss_db;  // of the best setting; not drawn when not matched
};

struct CoveragePlot {
  std::string title;
  std::string subtitle;
  double z0_ohm;
  std::optional<double> swr_circle;  // the circle the loads were put on, when they were
  std::vector<CoveragePlotLoad> loads;
};

}  // namespace peldor
