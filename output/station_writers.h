// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of a sweep and of a coverage run through a feed line: beside the tuner's figures,
// the line's loss, the station's total and the watts at the antenna, a row per point.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/station.h"
#include "circuit/sweep.h"
#include "circuit/tune.h"

namespace peldor::output {

// `points` are the tuner's analyses (its load is the line's input), `stations` the line and
// budget behind each; `loadPerPoint` adds the antenna column, for antennas from a file.
void writeStationSweepTable(std::ostream& out, std::span<const circuit::Analysis> points,
                            std::span<const circuit::StationResult> stations,
                            const circuit::SweepBands& bands, bool loadPerPoint,
                            const std::vector<std::string>& leadLines);

void writeStationCoverageTable(std::ostream& out, std::span<const circuit::TuneResult> results,
                               std::span<const circuit::StationResult> stations,
                               bool frequencyPerLoad, const std::vector<std::string>& leadLines);

}  // namespace peldor::output
