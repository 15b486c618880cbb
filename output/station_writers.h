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
#include "output/table_columns.h"

namespace peldor::output {

// `points` are the tuner's analyses (its load is the line's input), `stations` the line and
// budget behind each; `loadPerPoint` adds the antenna column, for antennas from a file. At a
// glance: the SWR and the losses of tuner, line and station; all columns add the line's input
// impedance, the watts at the antenna and the line's peak voltage.
void writeStationSweepTable(std::ostream& out, std::span<const circuit::Analysis> points,
                            std::span<const circuit::StationResult> stations,
                            const circuit::SweepBands& bands, bool loadPerPoint,
                            const std::vector<std::string>& leadLines, TableColumns columns);

// At a glance: the antenna (by its frequency in place of its number when it has one), matched or
// not, the setting and the station's loss; all columns add the number, the tuner's and the line's
// losses and the highest capacitor voltage.
void writeStationCoverageTable(std::ostream& out, std::span<const circuit::TuneResult> results,
                               std::span<const circuit::StationResult> stations,
                               bool frequencyPerLoad, const std::vector<std::string>& leadLines,
                               TableColumns columns);

}  // namespace peldor::output
