// SPDX-License-Identifier: GPL-3.0-or-later
// A coverage run tuned a chunk of loads at a time on every core and written as it goes, in the
// order of the loads: each worker tunes and formats its own rows. CSV and JSON hold no row once
// it is written; a table holds its rows' text until every row is measured, since tuning every
// load twice would cost far more: a few megabytes in memory, the rest in a temporary file
// (cli/row_spool.h). Through a feed line each load is
// the antenna: the tuner is tuned into the line's input, and the line and the station's budget
// stand behind each result.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/power_source.h"
#include "circuit/station.h"
#include "circuit/tune.h"
#include "cli/line_options.h"
#include "cli/sweep_stream.h"
#include "output/band_coverage.h"
#include "output/coverage_writers.h"
#include "output/plot_inputs.h"

namespace peldor::cli {

struct CoverageRequest {
  circuit::Conditions base;  // Z0, Qs and power; each load brings its frequency and impedance
  std::size_t count = 0;
  std::function<circuit::FrequencyLoad(std::size_t)> load;  // safe to call from many threads
  circuit::Tuner tuner;
  output::TunerFacts facts;  // the power's source, the parts' ratings, the dials
  output::Record described;  // the tuner and the criteria, for JSON
  circuit::Objective objective = circuit::Objective::LeastLoss;
  unsigned threads = 0;                      // 0: one per core
  std::atomic<std::size_t>* done = nullptr;  // when given, counts the loads tuned
  TextFormat format = TextFormat::Table;
  bool frequencyPerLoad = false;  // the table's frequency column
  output::TableColumns columns = output::TableColumns::AtAGlance;
  std::vector<std::string> leadLines;  // above the table
  bool keepPlot = false;               // every load, for the SVG plot
  // When given, each chunk's text comes from it in place of the format's, and nothing is written
  // before or after the rows: for a caller that lays out a document of several runs. Through a
  // line each result has its station beside it; without one, the stations are none.
  std::function<void(std::string&, std::span<const circuit::TuneResult>,
                     std::span<const circuit::StationResult>, std::size_t first)>
      appendRows;
  // Through it each load is the antenna at its far end; the rows and records are the station's,
  // and the plot keeps the antenna and the station's total loss.
  std::optional<FeedLine> line;
};

struct CoverageKept {
  output::CoverageCount count;
  output::CoverageExtremes extremes;
  std::vector<output::CoveragePlotLoad> plot;
};

CoverageKept writeCoverage(std::ostream& out, const CoverageRequest& request);

}  // namespace peldor::cli
