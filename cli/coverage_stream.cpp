// SPDX-License-Identifier: GPL-3.0-or-later
// The coverage's chunks: tuned and formatted by the workers, taken in order by the writer.
#include "cli/coverage_stream.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "circuit/station.h"
#include "cli/progress_bar.h"
#include "cli/row_spool.h"
#include "cli/station_results.h"
#include "output/aligned_table.h"
#include "output/coverage_writers.h"
#include "output/ordered_chunks.h"
#include "output/points_json.h"
#include "output/record.h"
#include "output/station_writers.h"
#include "output/table_writer.h"
#include "output/tuner_record.h"

namespace peldor::cli {

namespace {

// Loads differ widely in cost (one that cannot be matched searches longest): small chunks keep
// every thread busy to the end.
constexpr std::size_t kLoadsPerChunk = 8;
// Between the cells of a row held for the table; no cell holds it.
constexpr char kCellEnd = '\0';

struct Chunk {
  std::string text;
  output::TableMeasure measure;
  output::CoverageCount count;
  output::CoverageExtremes extremes;
  std::vector<output::CoveragePlotLoad> plot;
};

// A chunk's loads tuned and, through a line, the station behind each.
struct Results {
  std::vector<circuit::TuneResult> tunes;
  std::vector<circuit::StationResult> stations;
};

Results resultsOf(const CoverageRequest& request, std::size_t chunk) {
  const std::size_t first = chunk * kLoadsPerChunk;
  const std::size_t last = std::min(request.count, first + kLoadsPerChunk);
  Results results;
  results.tunes.reserve(last - first);
  if (request.line) results.stations.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) {
    const circuit::FrequencyLoad load = request.load(i);
    circuit::Conditions conditions = request.base;
    conditions.frequencyMhz = load.frequencyMhz;
    conditions.loadOhm = load.loadOhm;
    if (request.line) {
      // The line's loss does not hang on the setting: the least tuner loss is the least station
      // loss.
      conditions.loadOhm =
          circuit::loadAtTuner(request.line->spec, load.frequencyMhz, load.loadOhm);
    }
    results.tunes.push_back(circuit::tune(conditions, request.tuner, request.objective));
    circuit::Analysis& tuned = results.tunes.back().analysis;
    tuned = circuit::fedFrom(tuned, request.facts.power.source);
    if (request.line) {
      results.stations.push_back(circuit::stationResult(request.line->spec, load.loadOhm, tuned));
    }
    if (request.done != nullptr) ++*request.done;
  }
  return results;
}

std::vector<std::string> tableHeading(const CoverageRequest& request) {
  return request.line ? output::stationCoverageTableHeading(request.frequencyPerLoad,
                                                            request.columns, request.facts.dials)
                      : output::coverageTableHeading(request.frequencyPerLoad, request.columns,
                                                     request.facts.dials);
}

// The cells of load `i` of a chunk whose first load is number `first`.
std::vector<std::string> tableRow(const CoverageRequest& request, const Results& results,
                                  std::size_t first, std::size_t i) {
  return request.line
             ? output::stationCoverageTableRow(results.tunes[i], results.stations[i], first + i,
                                               request.frequencyPerLoad, request.columns,
                                               request.facts.dials)
             : output::coverageTableRow(results.tunes[i], first + i, request.frequencyPerLoad,
                                        request.columns, request.facts.dials);
}

// The CSV rows or JSON points of the chunk.
void appendRecords(std::string& out, const CoverageRequest& request, const Results& results,
                   std::size_t first) {
  const bool json = request.format == TextFormat::Json;
  if (!request.line) {
    if (json)
      output::appendCoverageJsonPoints(out, results.tunes, first, request.objective, request.facts);
    else
      output::appendCoverageCsvRows(out, results.tunes, request.objective, first == 0,
                                    request.facts);
    return;
  }
  for (std::size_t i = 0; i < results.tunes.size(); ++i)
    appendStationRecord(out,
                        output::tunedRecord(results.tunes[i], request.objective, request.facts),
                        *request.line, results.stations[i], first + i, json);
}

// The bound of the table's rows held in memory; the environment's PELDOR_TABLE_HELD_BYTES, where
// given, sets a smaller one, for the tests to spill a short table.
std::size_t tableBytesHeld() {
  const char* const asked = std::getenv("PELDOR_TABLE_HELD_BYTES");
  if (asked == nullptr) return RowSpool::kHeldBytes;
  std::size_t bytes = 0;
  const std::string_view text(asked);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
  return error == std::errc() && end == text.data() + text.size()
             ? std::min(bytes, RowSpool::kHeldBytes)
             : RowSpool::kHeldBytes;
}

std::vector<std::string> cellsOf(std::string_view row) {
  std::vector<std::string> cells;
  for (std::size_t end; (end = row.find(kCellEnd)) != std::string_view::npos;) {
    cells.emplace_back(row.substr(0, end));
    row.remove_prefix(end + 1);
  }
  return cells;
}

}  // namespace

CoverageKept writeCoverage(std::ostream& out, const CoverageRequest& request) {
  const std::size_t count = request.count;
  const bool ownRows = static_cast<bool>(request.appendRows);
  const bool table = !ownRows && request.format == TextFormat::Table;
  const bool json = !ownRows && request.format == TextFormat::Json;
  CoverageKept kept;
  output::TableMeasure measure;
  RowSpool rows(table ? tableBytesHeld() : 0);  // the table's, each its cells ended by kCellEnd

  std::string text;
  if (json) output::appendPointsStart(text);
  out << text;
  output::inOrderedChunks<Chunk>(
      (count + kLoadsPerChunk - 1) / kLoadsPerChunk, request.threads,
      [&](std::size_t index) {
        Chunk chunk;
        const Results results = resultsOf(request, index);
        const std::size_t first = index * kLoadsPerChunk;
        if (ownRows) {
          request.appendRows(chunk.text, results.tunes, results.stations, first);
        } else if (!table) {
          appendRecords(chunk.text, request, results, first);
        }
        for (std::size_t i = 0; i < results.tunes.size(); ++i) {
          const circuit::TuneResult& result = results.tunes[i];
          const bool line = request.line.has_value();
          // Through a line, what a load costs is the station's loss.
          const double lossDb =
              line ? results.stations[i].station.totalLossDb : result.analysis.lossDb;
          chunk.count.add(result);
          chunk.extremes.add(result, lossDb);
          if (table) {
            const std::vector<std::string> cells = tableRow(request, results, first, i);
            chunk.measure.addRow(cells);
            for (const std::string& cell : cells) {
              chunk.text += cell;
              chunk.text += kCellEnd;
            }
            chunk.text += '\n';
          }
          if (request.keepPlot) {
            chunk.plot.push_back(
                {line ? results.stations[i].antennaOhm : result.analysis.conditions.loadOhm,
                 result.matched(), lossDb, result.outcome == circuit::TuneOutcome::OverVoltage});
          }
        }
        return chunk;
      },
      [&](Chunk&& chunk) {
        kept.count.add(chunk.count);
        kept.extremes.add(chunk.extremes);
        if (progressListener != nullptr) progressListener(kept.count.total(), count);
        kept.plot.insert(kept.plot.end(), chunk.plot.begin(), chunk.plot.end());
        if (!table) {
          out << chunk.text;
          return;
        }
        measure.merge(chunk.measure);
        rows.append(chunk.text);
      });

  text.clear();
  if (table) {
    const std::vector<std::string> heading = tableHeading(request);
    const output::TableLayout layout = measure.layout(heading, output::columnGap(request.columns));
    output::appendLeadLines(text, output::fittedLines(request.leadLines, request.columns));
    layout.appendHeading(text, heading);
    rows.forEachRow([&](std::string_view row) {
      layout.appendRow(text, cellsOf(row));
      if (text.size() > (1 << 16)) {
        out << text;
        text.clear();
      }
    });
    output::appendCoverageTableEnd(text, kept.count);
  } else if (json) {
    output::appendCoverageJsonEnd(text, kept.count, request.described);
  }
  out << text;
  return kept;
}

}  // namespace peldor::cli
