// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's chunks: computed and formatted by the workers, taken in order by the writer.
#include "cli/sweep_stream.h"

#include <limits>
#include <optional>

#include "circuit/analysis.h"
#include "circuit/station.h"
#include "circuit/swr_band.h"
#include "cli/station_results.h"
#include "output/aligned_table.h"
#include "output/bandwidth_csv.h"
#include "output/ordered_chunks.h"
#include "output/record.h"
#include "output/station_writers.h"
#include "output/table_writer.h"

namespace peldor::cli {

namespace {

// Small enough that the chunks made ahead of the writer stay within a few megabytes of JSON.
constexpr std::size_t kPointsPerChunk = 128;

struct Chunk {
  std::string text;
  output::TableMeasure measure;
  std::vector<std::pair<double, double>> swrs;  // frequency and SWR of each point
  bool allAcceptPower = true;
  std::vector<output::SweepPlotPoint> plot;
};

// Everything the writer learns from the points in order, apart from their text.
class Summing {
 public:
  explicit Summing(const SweepRequest& request) : request_(request) {}

  void take(Chunk& chunk) {
    measure_.merge(chunk.measure);
    summary_.allAcceptPower = summary_.allAcceptPower && chunk.allAcceptPower;
    for (const auto& [mhz, swr] : chunk.swrs) {
      swr15_.add(mhz, swr);
      swr2_.add(mhz, swr);
      if (request_.keepChart) {
        kept_.chartMhz.push_back(mhz);
        kept_.chartSwr.push_back(swr);
      }
    }
    kept_.plot.insert(kept_.plot.end(), chunk.plot.begin(), chunk.plot.end());
  }

  const output::TableMeasure& measure() const { return measure_; }

  SweepKept finish() {
    summary_.leastSwr = swr15_.leastSwr();
    summary_.leastSwrMhz = swr15_.leastFrequencyMhz();
    summary_.bands = {swr15_.band(), swr2_.band()};
    kept_.summary = summary_;
    return std::move(kept_);
  }

 private:
  const SweepRequest& request_;
  output::TableMeasure measure_;
  output::SweepSummary summary_;
  circuit::SwrBandTracker swr15_{1.5};
  circuit::SwrBandTracker swr2_{2.0};
  SweepKept kept_;
};

std::size_t chunkCount(const SweepRequest& request) {
  return (request.count + kPointsPerChunk - 1) / kPointsPerChunk;
}

// A chunk's points: the tuner's analyses and, through a line, the station behind each.
struct Points {
  std::vector<circuit::Analysis> tuner;
  std::vector<circuit::StationResult> stations;
};

Points pointsOf(const SweepRequest& request, std::size_t chunk) {
  const std::size_t first = chunk * kPointsPerChunk;
  const std::size_t last = std::min(request.count, first + kPointsPerChunk);
  Points points;
  points.tuner.reserve(last - first);
  if (request.line) points.stations.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) {
    const circuit::FrequencyLoad step = request.step(i);
    circuit::Conditions conditions = request.base;
    conditions.frequencyMhz = step.frequencyMhz;
    conditions.loadOhm = step.loadOhm;
    if (!request.line) {
      points.tuner.push_back(
          circuit::analyseFrom(request.network, conditions, request.power.source));
      continue;
    }
    // The tuner sees the antenna turned by the line at this frequency.
    const circuit::LineFigures unit =
        circuit::lineAtUnitPower(request.line->spec, step.frequencyMhz, step.loadOhm);
    conditions.loadOhm = unit.inputOhm;
    points.tuner.push_back(circuit::analyseFrom(request.network, conditions, request.power.source));
    points.stations.push_back(circuit::stationResult(unit, points.tuner.back()));
  }
  return points;
}

// The chunk's facts for the summary, the chart and the plot.
void noteFacts(const SweepRequest& request, const Points& points, Chunk& chunk) {
  chunk.swrs.reserve(points.tuner.size());
  for (std::size_t i = 0; i < points.tuner.size(); ++i) {
    const circuit::Analysis& point = points.tuner[i];
    chunk.swrs.emplace_back(point.conditions.frequencyMhz, point.swr);
    chunk.allAcceptPower = chunk.allAcceptPower && circuit::acceptsPower(point);
    if (request.keepPlot) {
      const double lossDb = request.line ? points.stations[i].station.totalLossDb : point.lossDb;
      chunk.plot.push_back({point.conditions.frequencyMhz, point.zinOhm, point.swr, lossDb});
    }
  }
}

std::vector<std::string> tableHeading(const SweepRequest& request) {
  return request.line ? output::stationSweepTableHeading(request.loadPerPoint, request.columns)
                      : output::sweepTableHeading(request.loadPerPoint, request.columns);
}

std::vector<std::string> tableRow(const SweepRequest& request, const Points& points, std::size_t i,
                                  int decimals) {
  return request.line ? output::stationSweepTableRow(points.tuner[i], points.stations[i], decimals,
                                                     request.loadPerPoint, request.columns)
                      : output::sweepTableRow(points.tuner[i], decimals, request.loadPerPoint,
                                              request.columns);
}

// The CSV rows or JSON points of a chunk whose first point is number `first`.
void appendRecords(std::string& out, const SweepRequest& request, const Points& points,
                   std::size_t first) {
  const bool json = request.format == TextFormat::Json;
  if (!request.line) {
    if (json)
      output::appendSweepJsonPoints(out, points.tuner, first, request.power);
    else
      output::appendSweepCsvRows(out, points.tuner, first == 0, request.power);
    return;
  }
  for (std::size_t i = 0; i < points.tuner.size(); ++i)
    appendStationRecord(out, output::poweredAnalysisRecord(points.tuner[i], request.power),
                        *request.line, points.stations[i], first + i, json);
}

int tableDecimals(const SweepRequest& request) {
  double spacing = std::numeric_limits<double>::infinity();
  double before = request.step(0).frequencyMhz;
  for (std::size_t i = 1; i < request.count; ++i) {
    const double mhz = request.step(i).frequencyMhz;
    spacing = std::min(spacing, mhz - before);
    before = mhz;
  }
  return output::sweepFrequencyDecimals(spacing);
}

SweepKept writeTable(std::ostream& out, const SweepRequest& request) {
  const int decimals = tableDecimals(request);
  Summing summing(request);
  output::inOrderedChunks<Chunk>(
      chunkCount(request), 0,
      [&](std::size_t index) {
        Chunk chunk;
        const Points points = pointsOf(request, index);
        for (std::size_t i = 0; i < points.tuner.size(); ++i)
          chunk.measure.addRow(tableRow(request, points, i, decimals));
        noteFacts(request, points, chunk);
        return chunk;
      },
      [&](Chunk&& chunk) { summing.take(chunk); });

  const std::vector<std::string> heading = tableHeading(request);
  const output::TableLayout layout =
      summing.measure().layout(heading, output::columnGap(request.columns));
  std::string text;
  output::appendLeadLines(text, output::fittedLines(request.leadLines, request.columns));
  layout.appendHeading(text, heading);
  out << text;
  output::inOrderedChunks<Chunk>(
      chunkCount(request), 0,
      [&](std::size_t index) {
        Chunk chunk;
        const Points points = pointsOf(request, index);
        for (std::size_t i = 0; i < points.tuner.size(); ++i)
          layout.appendRow(chunk.text, tableRow(request, points, i, decimals));
        return chunk;
      },
      [&](Chunk&& chunk) { out << chunk.text; });

  SweepKept kept = summing.finish();
  text.clear();
  output::appendSweepTableEnd(text, kept.summary, decimals);
  out << text;
  return kept;
}

SweepKept writeRecords(std::ostream& out, const SweepRequest& request) {
  const bool json = request.format == TextFormat::Json;
  Summing summing(request);
  std::string text;
  if (json) output::appendSweepJsonStart(text);
  out << text;
  output::inOrderedChunks<Chunk>(
      chunkCount(request), 0,
      [&](std::size_t index) {
        Chunk chunk;
        const Points points = pointsOf(request, index);
        appendRecords(chunk.text, request, points, index * kPointsPerChunk);
        noteFacts(request, points, chunk);
        return chunk;
      },
      [&](Chunk&& chunk) {
        out << chunk.text;
        summing.take(chunk);
      });
  SweepKept kept = summing.finish();
  text.clear();
  if (json)
    output::appendSweepJsonEnd(text, request.count, kept.summary.bands);
  else
    output::appendBandwidthComments(text, kept.summary.bands);
  out << text;
  return kept;
}

}  // namespace

SweepKept writeSweep(std::ostream& out, const SweepRequest& request) {
  return request.format == TextFormat::Table ? writeTable(out, request)
                                             : writeRecords(out, request);
}

}  // namespace peldor::cli
