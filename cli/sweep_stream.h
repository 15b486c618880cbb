// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep computed a chunk of points at a time on every core and written as it goes, in the
// order of its steps and in bounded memory however many points it has: each worker computes
// and formats its own rows. A table is measured in a first pass (its columns line up over all
// rows) and written in a second, which computes the points again: that costs less than holding
// them. Through a feed line each point is the tuner into the line's input, with the line and the
// station's budget behind it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/power_source.h"
#include "circuit/types.h"
#include "cli/line_options.h"
#include "output/plot_inputs.h"
#include "output/sweep_writers.h"

namespace peldor::cli {

enum class TextFormat { Table, Csv, Json };

struct SweepRequest {
  circuit::Network network;
  circuit::Conditions base;  // Z0, Qs and power; each step brings its frequency and load
  output::PowerFacts power;  // where the base's power comes from
  std::size_t count = 0;
  std::function<circuit::FrequencyLoad(std::size_t)> step;  // safe to call from many threads
  TextFormat format = TextFormat::Table;
  bool loadPerPoint = false;  // the table's load column
  output::TableColumns columns = output::TableColumns::AtAGlance;
  std::vector<std::string> leadLines;  // above the table
  bool keepChart = false;              // the SWR of every point, for the text chart
  bool keepPlot = false;               // every point, for the SVG plot
  // Through it each step's load is the antenna at its far end; the rows and records are the
  // station's, and the loss kept for the plot is the station's total.
  std::optional<FeedLine> line;
};

// What the written sweep leaves for the chart and the plot, and its summary.
struct SweepKept {
  output::SweepSummary summary;
  std::vector<double> chartMhz;
  std::vector<double> chartSwr;
  std::vector<output::SweepPlotPoint> plot;
};

SweepKept writeSweep(std::ostream& out, const SweepRequest& request);

}  // namespace peldor::cli
