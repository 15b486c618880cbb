// SPDX-License-Identifier: GPL-3.0-or-later
// The station's figures. The line is worked out once per antenna and frequency, at 1 W, and
// scaled to the power the tuner delivers.
#include "circuit/station.h"

#include <cmath>
#include <limits>
#include <memory>

#include "circuit/analysis.h"
#include "circuit/parallel_indices.h"
#include "circuit/power_source.h"

namespace peldor::circuit {

namespace {

constexpr std::size_t kPointsPerChunk = 4096;

}  // namespace

LineFigures lineAtUnitPower(const FeedLineSpec& line, double frequencyMhz, Complex antennaOhm) {
  return lineFigures(line.model, line.lengthM, frequencyMhz, antennaOhm, 1.0);
}

LineFigures atInputPower(const LineFigures& unit, double inputW) {
  LineFigures f = unit;
  const double ratio = inputW / unit.inputW;
  const double root = std::sqrt(ratio);
  for (LinePoint* end : {&f.input, &f.load}) {
    end->voltage *= root;
    end->current *= root;
  }
  f.inputW = inputW;
  f.loadW *= ratio;
  f.vMax.rms *= root;
  f.iMax.rms *= root;
  if (std::isnan(inputW)) {
    // No power at all (none can enter the tuner): the figures at a power are undefined.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    f.lossDb = kNone;
    f.vMax.fromLoadM = f.iMax.fromLoadM = kNone;
  }
  return f;
}

Complex loadAtTuner(const FeedLineSpec& line, double frequencyMhz, Complex antennaOhm) {
  const Propagation p = propagation(lineConstants(line.model, frequencyMhz), frequencyMhz);
  return impedanceThroughLine(p, line.lengthM, antennaOhm);
}

StationFigures stationFigures(const Analysis& tuner, const LineFigures& line) {
  StationFigures s;
  s.powerW = tuner.conditions.powerW;
  s.tunerLossDb = tuner.lossDb;
  s.lineLossDb = line.lossDb;
  s.antennaW = line.loadW;
  s.totalLossDb = 10 * std::log10(s.powerW / s.antennaW);
  return s;
}

StationResult stationResult(const LineFigures& unitLine, const Analysis& tuner) {
  StationResult result{unitLine.loadOhm, atInputPower(unitLine, tuner.loadW), {}};
  result.station = stationFigures(tuner, result.line);
  return result;
}

StationResult stationResult(const FeedLineSpec& line, Complex antennaOhm, const Analysis& tuner) {
  return stationResult(lineAtUnitPower(line, tuner.conditions.frequencyMhz, antennaOhm), tuner);
}

StationSweep sweepThroughLine(const Network& network, const Conditions& base,
                              const FeedLineSpec& line, std::span<const FrequencyLoad> antennas,
                              PowerBasis basis) {
  StationSweep sweep{SweepPoints(antennas.size()), StationResults(antennas.size())};
  forEachIndex(antennas.size(), 0, kPointsPerChunk, [&](std::size_t i) {
    const LineFigures unit = lineAtUnitPower(line, antennas[i].frequencyMhz, antennas[i].loadOhm);
    Conditions conditions = base;
    conditions.frequencyMhz = antennas[i].frequencyMhz;
    conditions.loadOhm = unit.inputOhm;
    const Analysis* tuner =
        std::construct_at(&sweep.points[i], analyseFrom(network, conditions, {basis, base.powerW}));
    std::construct_at(&sweep.stations[i], stationResult(unit, *tuner));
  });
  return sweep;
}

}  // namespace peldor::circuit
