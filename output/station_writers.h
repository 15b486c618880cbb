// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of a sweep and of a coverage run through a feed line: beside the tuner's figures,
// the line's loss, the station's total and the watts at the antenna, a row per point. Each is
// written in parts as the sweep's and the coverage's own tables are: the heading, then the rows
// of a run of points, measured before any is written (TableMeasure).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "circuit/dial.h"
#include "circuit/station.h"
#include "circuit/tune.h"
#include "output/table_columns.h"

namespace peldor::output {

// A sweep's row: `point` is the tuner's analysis (its load is the line's input), `station` the
// line and budget behind it; `loadPerPoint` adds the antenna column, for antennas from a file.
// At a glance: the SWR and the losses of tuner, line and station; all columns add the line's
// input impedance, the watts at the antenna and the line's peak voltage.
std::vector<std::string> stationSweepTableHeading(bool loadPerPoint, TableColumns columns);
std::vector<std::string> stationSweepTableRow(const circuit::Analysis& point,
                                              const circuit::StationResult& station, int decimals,
                                              bool loadPerPoint, TableColumns columns);

// A coverage's row for load number `index` from 0; `frequencyPerLoad` adds a frequency column.
// At a glance: the antenna (by its frequency in place of its number when it has one), matched or
// not, the setting (with `dials`, as settingHeading gives it) and the station's loss; all columns
// add the number, the tuner's and the line's losses and the highest capacitor voltage.
std::vector<std::string> stationCoverageTableHeading(bool frequencyPerLoad, TableColumns columns,
                                                     const circuit::TunerDials& dials);
std::vector<std::string> stationCoverageTableRow(const circuit::TuneResult& result,
                                                 const circuit::StationResult& station,
                                                 std::size_t index, bool frequencyPerLoad,
                                                 TableColumns columns,
                                                 const circuit::TunerDials& dials);

}  // namespace peldor::output
