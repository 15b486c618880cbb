// SPDX-License-Identifier: GPL-3.0-or-later
// The station: the tuner, then a feed line, then the antenna. The antenna is seen by the tuner
// through the line, which turns it with frequency; the power the tuner delivers enters the line,
// and the line's loss does not depend on the tuner's setting. Pure functions of value types.
#pragma once

#include <span>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/transmission_line.h"
#include "circuit/tune.h"
#include "circuit/types.h"

namespace peldor::circuit {

struct FeedLineSpec {
  LineModel model;
  double lengthM = 0;
};

// What the tuner sees at each step: the antenna through the line at that step's frequency.
std::vector<FrequencyLoad> loadsAtTuner(const FeedLineSpec& line,
                                        std::span<const FrequencyLoad> antennas);
Complex loadAtTuner(const FeedLineSpec& line, double frequencyMhz, Complex antennaOhm);

// The line driven by the tuner of `tuner` (its load is the line's input) towards the antenna.
LineFigures lineAfterTuner(const FeedLineSpec& line, Complex antennaOhm, const Analysis& tuner);

// The budget from the transmitter to the antenna. Undefined (NaN) where no power enters.
struct StationFigures {
  double powerW = 0;  // into the tuner
  double tunerLossDb = 0;
  double lineLossDb = 0;
  double totalLossDb = 0;
  double antennaW = 0;
};
StationFigures stationFigures(const Analysis& tuner, const LineFigures& line);

// The line and the budget behind one tuner result.
struct StationResult {
  Complex antennaOhm;
  LineFigures line;
  StationFigures station;
};
StationResult stationResult(const FeedLineSpec& line, Complex antennaOhm, const Analysis& tuner);
// One for each antenna and the tuner's analysis at it, shared among the cores when there are
// many; in their order.
std::vector<StationResult> stationResults(const FeedLineSpec& line,
                                          std::span<const FrequencyLoad> antennas,
                                          std::span<const Analysis> tuners);
std::vector<StationResult> stationResults(const FeedLineSpec& line,
                                          std::span<const FrequencyLoad> antennas,
                                          std::span<const TuneResult> tunes);

}  // namespace peldor::circuit
