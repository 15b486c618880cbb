// SPDX-License-Identifier: GPL-3.0-or-later
// The station's figures from the tuner's analysis and the line's.
#include "circuit/station.h"

#include <cmath>

#include "circuit/parallel_indices.h"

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

StationResult stationResult(const FeedLineSpec& line, Complex antennaOhm, const Analysis& tuner) {
  StationResult result{antennaOhm, lineAfterTuner(line, antennaOhm, tuner), {}};
  result.station = stationFigures(tuner, result.line);
  return result;
}

namespace {

template <typename Result, typename AnalysisOf>
std::vector<StationResult> eachStation(const FeedLineSpec& line,
                                       std::span<const FrequencyLoad> antennas,
                                       std::span<const Result> tuners, AnalysisOf analysisOf) {
  constexpr std::size_t kPointsPerChunk = 4096;
  std::vector<StationResult> results(tuners.size());
  forEachIndex(tuners.size(), 0, kPointsPerChunk, [&](std::size_t i) {
    results[i] = stationResult(line, antennas[i].loadOhm, analysisOf(tuners[i]));
  });
  return results;
}

}  // namespace

std::vector<StationResult> stationResults(const FeedLineSpec& line,
                                          std::span<const FrequencyLoad> antennas,
                                          std::span<const Analysis> tuners) {
  return eachStation(line, antennas, tuners,
                     [](const Analysis& a) -> const Analysis& { return a; });
}

std::vector<StationResult> stationResults(const FeedLineSpec& line,
                                          std::span<const FrequencyLoad> antennas,
                                          std::span<const TuneResult> tunes) {
  return eachStation(line, antennas, tunes,
                     [](const TuneResult& r) -> const Analysis& { return r.analysis; });
}

}  // namespace peldor::circuit
