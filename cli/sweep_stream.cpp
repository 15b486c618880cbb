// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's chunks: computed and formatted by the workers, taken in order by the writer.
#include "cli/sweep_stream.h"

#include <limits>
#include <optional>

#include "circuit/analysis.h"
#include "circuit/swr_band.h"
#include "output/aligned_table.h"
#include "output/bandwidth_csv.h"
#include "output/ordered_chunks.h"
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

std::vector<circuit::Analysis> pointsOf(const SweepRequest& request, std::size_t chunk) {
  const std::size_t first = chunk * kPointsPerChunk;
  const std::size_t last = std::min(request.count, first + kPointsPerChunk);
  std::vector<circuit::Analysis> points;
  points.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) {
    const circuit::FrequencyLoad step = request.step(i);
    circuit::Conditions conditions = request.base;
    conditions.frequencyMhz = step.frequencyMhz;
    conditions.loadOhm = step.loadOhm;
    points.push_back(circuit::analyseFrom(request.network, conditions, request.power.source));
  }
  return points;
}

// The chunk's facts for the summary, the chart and the plot.
void noteFacts(const SweepRequest& request, const std::vector<circuit::Analysis>& points,
               Chunk& chunk) {
  chunk.swrs.reserve(points.size());
  for (const circuit::Analysis& point : points) {
    chunk.swrs.emplace_back(point.conditions.frequencyMhz, point.swr);
    chunk.allAcceptPower = chunk.allAcceptPower && circuit::acceptsPower(point);
    if (request.keepPlot) {
      chunk.plot.push_back({point.conditions.frequencyMhz, point.zinOhm, point.swr, point.lossDb});
    }
  }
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
        const std::vector<circuit::Analysis> points = pointsOf(request, index);
        for (const circuit::Analysis& point : points)
          chunk.measure.addRow(
              output::sweepTableRow(point, decimals, request.loadPerPoint, request.columns));
        noteFacts(request, points, chunk);
        return chunk;
      },
      [&](Chunk&& chunk) { summing.take(chunk); });

  const std::vector<std::string> heading =
      output::sweepTableHeading(request.loadPerPoint, request.columns);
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
        for (const circuit::Analysis& point : pointsOf(request, index))
          layout.appendRow(chunk.text, output::sweepTableRow(point, decimals, request.loadPerPoint,
                                                             request.columns));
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
        const std::vector<circuit::Analysis> points = pointsOf(request, index);
        if (json)
          output::appendSweepJsonPoints(chunk.text, points, index * kPointsPerChunk, request.power);
        else
          output::appendSweepCsvRows(chunk.text, points, index == 0, request.power);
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
