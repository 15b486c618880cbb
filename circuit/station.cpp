// SPDX-License-Identifier: GPL-3.0-or-later
// The station's figures from the tuner's analysis and the line's.
#include "circuit/station.h"

#include <cmath>

namespace peldor::circuit {

Complex loadAtTuner(const FeedLineSpec& line, double frequencyMhz, Complex antennaOhm) {
  const Propagation p = propagation(lineConstants(line.model, frequencyMhz), frequencyMhz);
  return impedanceThroughLine(p, line.lengthM, antennaOhm);
}

std::vector<FrequencyLoad> loadsAtTuner(const FeedLineSpec& line,
                                        std::span<const FrequencyLoad> antennas) {
  std::vector<FrequencyLoad> loads;
  loads.reserve(antennas.size());
  for (const FrequencyLoad& antenna : antennas)
    loads.push_back(
        {antenna.frequencyMhz, loadAtTuner(line, antenna.frequencyMhz, antenna.loadOhm)});
  return loads;
}

LineFigures lineAfterTuner(const FeedLineSpec& line, Complex antennaOhm, const Analysis& tuner) {
  return lineFigures(line.model, line.lengthM, tuner.conditions.frequencyMhz, antennaOhm,
                     tuner.loadW);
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

}  // namespace peldor::circuit
