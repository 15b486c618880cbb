// SPDX-License-Identifier: GPL-3.0-or-later
// The sets of a coverage run at several frequencies, each streamed into its place in the
// document.
#include "cli/band_coverage.h"

#include "cli/station_results.h"
#include "output/band_coverage.h"
#include "output/csv_writer.h"
#include "output/table_columns.h"

namespace peldor::cli {

namespace {

// A load's record: through a line, with the antenna as its load and the line and station
// objects.
output::Record pointRecord(const CoverageRequest& run, const circuit::TuneResult& result,
                           std::span<const circuit::StationResult> stations, std::size_t i,
                           std::optional<double> circleSwr) {
  output::Record record = output::bandRecord(result, run.objective, circleSwr, run.facts);
  if (run.line) addStationFields(record, *run.line, stations[i]);
  return record;
}

// Each set's rows as the format lays them out; the grid's cells are its counts alone.
CoverageRequest setRun(const BandCoverageRequest& request, std::size_t band, std::size_t set) {
  CoverageRequest run = request.run;
  const double frequencyMhz = request.frequenciesMhz[band];
  const BandLoadSet& loads = request.sets[set];
  run.count = request.loadsPerSet;
  run.load = [&request, frequencyMhz, &loads](std::size_t i) {
    return request.load(frequencyMhz, loads, i);
  };
  const CoverageRequest& shared = request.run;
  switch (run.format) {
    case TextFormat::Table:
      run.appendRows = [](std::string&, std::span<const circuit::TuneResult>,
                          std::span<const circuit::StationResult>, std::size_t) {};
      break;
    case TextFormat::Json:
      // The points are numbered from 0 in each set; the circle's SWR is the set's.
      run.appendRows = [&shared](std::string& out, std::span<const circuit::TuneResult> results,
                                 std::span<const circuit::StationResult> stations,
                                 std::size_t first) {
        for (std::size_t i = 0; i < results.size(); ++i)
          output::appendBandSetPoint(out, pointRecord(shared, results[i], stations, i, {}),
                                     first + i);
      };
      break;
    case TextFormat::Csv: {
      const bool header = band == 0 && set == 0;
      run.appendRows = [&shared, header, swr = loads.swr](
                           std::string& out, std::span<const circuit::TuneResult> results,
                           std::span<const circuit::StationResult> stations, std::size_t first) {
        for (std::size_t i = 0; i < results.size(); ++i) {
          const output::Record record = pointRecord(shared, results[i], stations, i, swr);
          if (header && first + i == 0) output::appendCsvHeader(out, record);
          output::appendCsvRow(out, record);
        }
      };
      break;
    }
  }
  return run;
}

}  // namespace

BandCoverageKept writeBandCoverage(std::ostream& out, const BandCoverageRequest& request) {
  const bool json = request.run.format == TextFormat::Json;
  BandCoverageKept kept;
  std::vector<std::vector<output::BandCell>> cells;
  std::string text;
  if (json) output::appendBandsStart(text);
  for (std::size_t band = 0; band < request.frequenciesMhz.size(); ++band) {
    output::BandPlot plot{request.frequenciesMhz[band], {}, 0, {}};
    output::CoverageCount bandCount;
    cells.emplace_back();
    if (json) output::appendBandStart(text, request.frequenciesMhz[band], band == 0);
    for (std::size_t set = 0; set < request.sets.size(); ++set) {
      if (json) output::appendBandSetStart(text, request.sets[set].swr, set == 0);
      out << text;
      text.clear();
      CoverageKept setKept = writeCoverage(out, setRun(request, band, set));
      const output::BandCell cell{setKept.count, setKept.extremes};
      if (json) output::appendBandSetEnd(text, cell);
      cells.back().push_back(cell);
      bandCount.add(setKept.count);
      if (request.sets[set].swr) plot.swrCircles.push_back(*request.sets[set].swr);
      plot.loads.insert(plot.loads.end(), setKept.plot.begin(), setKept.plot.end());
    }
    if (json) output::appendBandEnd(text, bandCount);
    plot.matched = bandCount.matched;
    kept.count.add(bandCount);
    kept.bands.push_back(std::move(plot));
  }
  if (json) {
    output::appendBandsEnd(text, kept.count, request.run.described);
  } else if (request.run.format == TextFormat::Table) {
    std::vector<std::string> labels;
    for (const BandLoadSet& set : request.sets) labels.push_back(set.label);
    output::appendBandTable(text, output::fittedLines(request.run.leadLines, request.run.columns),
                            labels, request.frequenciesMhz, cells, kept.count, request.run.columns);
  }
  out << text;
  return kept;
}

}  // namespace peldor::cli
