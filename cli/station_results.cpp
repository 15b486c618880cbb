// SPDX-License-Identifier: GPL-3.0-or-later
// The station's figures and their text, for the commands that run a tuner through a line.
#include "cli/station_results.h"

#include "output/csv_writer.h"
#include "output/points_json.h"
#include "output/table_writer.h"

namespace peldor::cli {

void addStationFields(output::Record& record, const FeedLine& line, const StationResult& result) {
  output::setLoadFields(record, result.antennaOhm);
  output::appendLineFields(record, {line.type, line.spec.lengthM}, result.line);
  output::appendStationFields(record, result.station);
}

void appendStationRecord(std::string& out, output::Record record, const FeedLine& line,
                         const StationResult& result, std::size_t index, bool json) {
  addStationFields(record, line, result);
  if (json) {
    output::appendPoint(out, record, index);
    return;
  }
  if (index == 0) output::appendCsvHeader(out, record);
  output::appendCsvRow(out, record);
}

output::LineHeading lineHeading(const FeedLine& line) {
  return {line.type, line.name, line.lengthText};
}

std::vector<std::string> stationLeadLines(const FeedLine& line, const StationResult& result) {
  return {"Antenna " + output::impedanceText(result.antennaOhm, 2) + " ohm at the end of " +
              line.lengthText + " of " + line.type + "; the load below is the line's input",
          output::lineSummary(lineHeading(line), result.line),
          output::stationSummary(result.station)};
}

}  // namespace peldor::cli
