// SPDX-License-Identifier: GPL-3.0-or-later
// A tuner's result with a feed line behind it: the analysis of the tuner into the line's input,
// and the line from there to the antenna, as records and table lines. Shared by analyse, tune,
// sweep and coverage when --line is given.
#pragma once

#include <string>
#include <vector>

#include "circuit/station.h"
#include "cli/line_options.h"
#include "output/line_record.h"
#include "output/line_table.h"

namespace peldor::cli {

using circuit::StationResult;

// The tuner's record with the antenna as its load, then the line and station objects.
void addStationFields(output::Record& record, const FeedLine& line, const StationResult& result);

// Record number `index` of a sweep or a coverage with its station's fields, as a JSON point or a
// CSV row (the header line before number 0).
void appendStationRecord(std::string& out, output::Record record, const FeedLine& line,
                         const StationResult& result, std::size_t index, bool json);

output::LineHeading lineHeading(const FeedLine& line);

// The lines above a table of the tuner: the antenna and the line, what the tuner sees, and the
// budget.
std::vector<std::string> stationLeadLines(const FeedLine& line, const StationResult& result);

}  // namespace peldor::cli
