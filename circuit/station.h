// SPDX-License-Identifier: GPL-3.0-or-later
// The station: the tuner, then a feed line, then the antenna. The antenna is seen by the tuner
// through the line, which turns it with frequency; the power the tuner delivers enters the line,
// and the line's loss does not depend on the tuner's setting. Pure functions of value types.
#pragma once

#include <span>
#include <vector>

#include "circuit/frequency_load.h"
#include "circuit/power_source.h"
#include "circuit/sweep.h"
#include "circuit/transmission_line.h"
#include "circuit/tune.h"
#include "circuit/types.h"

namespace peldor::circuit {

struct FeedLineSpec {
  LineModel model;
  double lengthM = 0;
};

// The line at a frequency with 1 W into it: what the tuner sees, and the rest up to the power.
LineFigures lineAtUnitPower(const FeedLineSpec& line, double frequencyMhz, Complex antennaOhm);
// The same line with `inputW` into it: voltages and currents scale with the square root of the
// power, the losses stay.
LineFigures atInputPower(const LineFigures& unit, double inputW);

Complex loadAtTuner(const FeedLineSpec& line, double frequencyMhz, Complex antennaOhm);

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
// `unitLine` is lineAtUnitPower at the tuner's frequency and antenna.
StationResult stationResult(const LineFigures& unitLine, const Analysis& tuner);
StationResult stationResult(const FeedLineSpec& line, Complex antennaOhm, const Analysis& tuner);

// A fixed network across frequencies with a line between it and the antennas: at each step the
// line, the network into the line's input, then the line at the power the network delivers; in
// one pass over the steps, shared among the cores. The commands stream their sweeps instead; this
// holds every point, as circuit::sweep does.
using StationResults = std::vector<StationResult, ConstructedBySweep<StationResult>>;
struct StationSweep {
  SweepPoints points;
  StationResults stations;
};
StationSweep sweepThroughLine(const Network& network, const Conditions& base,
                              const FeedLineSpec& line, std::span<const FrequencyLoad> antennas,
                              PowerBasis basis = PowerBasis::Input);

}  // namespace peldor::circuit
