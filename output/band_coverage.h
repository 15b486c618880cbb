// SPDX-License-Identifier: GPL-3.0-or-later
// Coverage at several frequencies, or on several SWR circles, in one run. The table is a grid:
// a row per frequency, three columns per load set (an SWR circle, or the one R by X grid): the
// loads matched of those tried, the worst loss and the highest capacitor peak voltage among
// those matched. JSON holds a block per frequency ("bands"), each with a block per load set
// (its points, counts by reason and extremes) and the frequency's counts; then the tuner and the
// criteria, as a single coverage gives them, and the run's counts. CSV is the tune columns, a row
// per load, frequency by frequency and circle by circle, with the circle's SWR first ("circle_swr")
// when the loads are on circles.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "circuit/tune.h"
#include "output/coverage_writers.h"
#include "output/record.h"
#include "output/table_columns.h"
#include "output/tuner_record.h"

namespace peldor::output {

// The worst of the loads matched: their greatest loss and highest capacitor peak voltage (NaN
// while none is matched).
struct CoverageExtremes {
  double worstLossDb;
  double highestCapVPeakV;

  CoverageExtremes();
  // `lossDb` is the loss the run reports of it: the tuner's, or through a line the station's.
  void add(const circuit::TuneResult& result, double lossDb);
  void add(const CoverageExtremes& other);
};

// One load set at one frequency, tuned.
struct BandCell {
  CoverageCount count;
  CoverageExtremes extremes;
};

// The grid: lead lines and a blank line; the heading, "f (MHz)" and for each load set its label
// ("SWR 3"), "dB" and "Vpk"; a row per frequency, each set's cells the loads matched of those
// tried ("46/72"), the worst loss and the highest capacitor peak voltage of those matched (empty
// when none is); then the whole run's count as a single coverage ends. At a glance, sets too
// many for 80 columns go in blocks, one under another, each with the frequencies; all columns
// (--wide) keep every set in one grid.
void appendBandTable(std::string& out, const std::vector<std::string>& leadLines,
                     const std::vector<std::string>& setLabels,
                     std::span<const double> frequenciesMhz,
                     const std::vector<std::vector<BandCell>>& cells, const CoverageCount& total,
                     TableColumns columns);

// A load's record in a run of several: the tune record, after the circle's SWR when given.
Record bandRecord(const circuit::TuneResult& result, circuit::Objective objective,
                  std::optional<double> circleSwr, const TunerFacts& facts);

// JSON, written in parts as the loads are tuned: the document's opening; a band's opening; a
// load set's opening; its point number `index` (from 0); its close; the band's close; the end.
void appendBandsStart(std::string& out);
void appendBandStart(std::string& out, double frequencyMhz, bool firstBand);
void appendBandSetStart(std::string& out, std::optional<double> circleSwr, bool firstSet);
void appendBandSetPoint(std::string& out, const Record& point, std::size_t index);
void appendBandSetEnd(std::string& out, const BandCell& cell);
void appendBandEnd(std::string& out, const CoverageCount& count);
// The bands' close, the members of `described` (the tuner and the criteria), the run's counts.
void appendBandsEnd(std::string& out, const CoverageCount& count, const Record& described);

}  // namespace peldor::output
