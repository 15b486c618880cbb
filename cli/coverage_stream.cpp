// SPDX-License-Identifier: GPL-3.0-or-later
// The coverage's chunks: tuned and formatted by the workers, taken in order by the writer.
#include "cli/coverage_stream.h"

#include "cli/progress_bar.h"
#include "output/aligned_table.h"
#include "output/coverage_writers.h"
#include "output/ordered_chunks.h"
#include "output/points_json.h"
#include "output/table_writer.h"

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

std::vector<circuit::TuneResult> resultsOf(const CoverageRequest& request, std::size_t chunk) {
  const std::size_t first = chunk * kLoadsPerChunk;
  const std::size_t last = std::min(request.count, first + kLoadsPerChunk);
  std::vector<circuit::TuneResult> results;
  results.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) {
    const circuit::FrequencyLoad load = request.load(i);
    circuit::Conditions conditions = request.base;
    conditions.frequencyMhz = load.frequencyMhz;
    conditions.loadOhm = load.loadOhm;
    results.push_back(circuit::tune(conditions, request.tuner, request.objective));
    results.back().analysis = circuit::fedFrom(results.back().analysis, request.facts.power.source);
    if (request.done != nullptr) ++*request.done;
  }
  return results;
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
  std::vector<std::string> rows;  // the table's, each its cells ended by kCellEnd
  if (table) rows.reserve(count);

  std::string text;
  if (json) output::appendPointsStart(text);
  out << text;
  output::inOrderedChunks<Chunk>(
      (count + kLoadsPerChunk - 1) / kLoadsPerChunk, request.threads,
      [&](std::size_t index) {
        Chunk chunk;
        const std::vector<circuit::TuneResult> results = resultsOf(request, index);
        const std::size_t first = index * kLoadsPerChunk;
        if (ownRows) {
          request.appendRows(chunk.text, results, first);
        } else if (json) {
          output::appendCoverageJsonPoints(chunk.text, results, first, request.objective,
                                           request.facts);
        } else if (!table) {
          output::appendCoverageCsvRows(chunk.text, results, request.objective, index == 0,
                                        request.facts);
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
          const circuit::TuneResult& result = results[i];
          chunk.count.add(result);
          chunk.extremes.add(result);
          if (table) {
            const std::vector<std::string> cells = output::coverageTableRow(
                result, first + i, request.frequencyPerLoad, request.columns);
            chunk.measure.addRow(cells);
            for (const std::string& cell : cells) {
              chunk.text += cell;
              chunk.text += kCellEnd;
            }
            chunk.text += '\n';
          }
          if (request.keepPlot) {
            chunk.plot.push_back({result.analysis.conditions.loadOhm, result.matched(),
                                  result.analysis.lossDb,
                                  result.outcome == circuit::TuneOutcome::OverVoltage});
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
        std::string_view held = chunk.text;
        for (std::size_t end; (end = held.find('\n')) != std::string_view::npos;) {
          rows.emplace_back(held.substr(0, end));
          held.remove_prefix(end + 1);
        }
      });

  text.clear();
  if (table) {
    const std::vector<std::string> heading =
        output::coverageTableHeading(request.frequencyPerLoad, request.columns);
    const output::TableLayout layout = measure.layout(heading, output::columnGap(request.columns));
    output::appendLeadLines(text, output::fittedLines(request.leadLines, request.columns));
    layout.appendHeading(text, heading);
    for (std::string& row : rows) {
      layout.appendRow(text, cellsOf(row));
      std::string().swap(row);
      if (text.size() > (1 << 16)) {
        out << text;
        text.clear();
      }
    }
    output::appendCoverageTableEnd(text, kept.count);
  } else if (json) {
    output::appendCoverageJsonEnd(text, kept.count, request.described);
  }
  out << text;
  return kept;
}

}  // namespace peldor::cli
