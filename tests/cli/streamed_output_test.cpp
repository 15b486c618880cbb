// SPDX-License-Identifier: GPL-3.0-or-later
// Long outputs are computed and written a chunk at a time on many threads: the text is that of
// the whole result written at once, byte for byte, in the order of the points. The whole result
// here comes from the engine's own sweep and coverage (circuit::sweep, circuit::tuneEach) and
// the record writers; through a feed line, from the station's own (circuit::sweepThroughLine, the
// tuner into each antenna turned by the line, then circuit::stationResult). A coverage's table
// is the same whether its rows were held in memory or spilled to a temporary file.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <sstream>

#include "circuit/coverage.h"
#include "circuit/station.h"
#include "circuit/sweep.h"
#include "cli/line_options.h"
#include "cli/station_results.h"
#include "loads/generated_loads.h"
#include "output/aligned_table.h"
#include "output/coverage_writers.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/number_text.h"
#include "output/record.h"
#include "output/station_writers.h"
#include "output/sweep_writers.h"
#include "output/tuner_record.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

constexpr int kPoints = 3001;  // many chunks, the last one short

const circuit::Network kNetwork{459.2, 1000, 2.13};

circuit::SweepPoints wholeSweep() {
  circuit::Conditions base;
  std::vector<circuit::FrequencyLoad> steps;
  for (const double f : circuit::evenFrequencies(3.0, 4.5, kPoints))
    steps.push_back({f, {25, -30}});
  return circuit::sweep(kNetwork, base, steps);
}

ProgramRun sweepRun(const std::string& format) {
  return runPeldor(
      words("sweep --from 3 --to 4.5 --c1 459.2 --c2 1000 --l 2.13 --load 25-j30 "
            "--points " +
            std::to_string(kPoints) + format));
}

std::vector<output::Record> recordsOf(std::span<const circuit::Analysis> points) {
  std::vector<output::Record> records;
  for (const circuit::Analysis& point : points)
    records.push_back(output::poweredAnalysisRecord(point, {}));
  return records;
}

std::string bandJson(const std::optional<circuit::SwrEdges>& band) {
  if (!band) return "null";
  const auto edge = [](const std::optional<double>& mhz) {
    return mhz ? output::shortestText(*mhz) : std::string("null");
  };
  return "{\n      \"low_mhz\": " + edge(band->lowMhz) +
         ",\n      \"high_mhz\": " + edge(band->highMhz) + "\n    }";
}

std::string sweepJson(const std::vector<output::Record>& records,
                      const circuit::SweepBands& bands) {
  std::ostringstream json;
  json << "{\n  \"points\": ";
  output::writeJsonArray(json, records, 1);
  json << ",\n  \"bandwidth\": {\n    \"swr_1_5\": " << bandJson(bands.swr15)
       << ",\n    \"swr_2\": " << bandJson(bands.swr2) << "\n  }\n}\n";
  return json.str();
}

std::string csvOf(const std::vector<output::Record>& records) {
  std::ostringstream csv;
  output::writeCsv(csv, records);
  return csv.str();
}

// The bandwidth, in comment lines after a sweep's CSV rows.
std::string bandComments(const circuit::SweepBands& bands) {
  const auto band = [](const char* name, const std::optional<circuit::SwrEdges>& edges) {
    const auto edge = [](const std::optional<double>& mhz) {
      return mhz ? output::shortestText(*mhz) : std::string();
    };
    return std::string("# ") + name + "," +
           (edges ? edge(edges->lowMhz) + "," + edge(edges->highMhz) : "none,none") + "\n";
  };
  return "# bandwidth: band,low_mhz,high_mhz (an empty edge lies beyond the sweep; none: "
         "nowhere in it)\n" +
         band("swr_1_5", bands.swr15) + band("swr_2", bands.swr2);
}

// The tables' two widths and the option that asks for each.
const std::pair<const char*, output::TableColumns> kColumnChoices[] = {
    {"", output::TableColumns::AtAGlance}, {" --wide", output::TableColumns::All}};

// The aligned rows under `heading`, from the heading line on.
std::string tableOf(const std::vector<std::string>& heading,
                    const std::vector<std::vector<std::string>>& rows,
                    output::TableColumns columns) {
  output::AlignedTable table;
  table.addRow(heading);
  for (const std::vector<std::string>& row : rows) table.addRow(row);
  std::ostringstream text;
  table.write(text, 0, output::columnGap(columns));
  return text.str();
}

// The command's table, from its heading line on, is `table`.
void expectTableIn(const std::string& out, const std::string& table) {
  const std::size_t start = out.find(table.substr(0, table.find('\n')));
  ASSERT_NE(start, std::string::npos) << out;
  EXPECT_EQ(out.substr(start, table.size()), table);
}

TEST(StreamedSweep, CsvIsTheWholeSweepsCsv) {
  const ProgramRun run = sweepRun(" --csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const circuit::SweepPoints whole = wholeSweep();
  const circuit::SweepBands bands = circuit::sweepBands(whole);
  ASSERT_TRUE(bands.swr15 && bands.swr2) << "a sweep across its bands";
  EXPECT_EQ(run.out, csvOf(recordsOf(whole)) + bandComments(bands));
}

TEST(StreamedSweep, JsonIsTheWholeSweepsJson) {
  const ProgramRun run = sweepRun(" --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const circuit::SweepPoints points = wholeSweep();
  const circuit::SweepBands bands = circuit::sweepBands(points);
  EXPECT_EQ(run.out, sweepJson(recordsOf(points), bands));
}

TEST(StreamedSweep, TableIsTheWholeSweepsTable) {
  const circuit::SweepPoints points = wholeSweep();
  const int decimals = output::sweepFrequencyDecimals(1.5 / (kPoints - 1));
  const auto least = std::min_element(
      points.begin(), points.end(),
      [](const circuit::Analysis& a, const circuit::Analysis& b) { return a.swr < b.swr; });
  for (const auto& [option, columns] : kColumnChoices) {
    SCOPED_TRACE(option);
    const ProgramRun run = sweepRun(option);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    for (const circuit::Analysis& point : points)
      rows.push_back(output::sweepTableRow(point, decimals, false, columns));
    expectTableIn(run.out, tableOf(output::sweepTableHeading(false, columns), rows, columns));
    EXPECT_NE(run.out.find("\nLeast SWR " + output::fixedFigure(least->swr, 3) + " at " +
                           output::fixedText(least->conditions.frequencyMhz, decimals) + " MHz\n"),
              std::string::npos);
  }
}

TEST(StreamedCoverage, CsvIsTheWholeCoveragesCsvOnAnyNumberOfThreads) {
  const circuit::Tuner tuner{{5, 500}, {5, 500}, {0.1, 10}, {}};
  std::vector<circuit::FrequencyLoad> loads;
  for (const loads::LoadPoint& load : loads::swrCircleLoads(3.5, 50, 10, 300))
    loads.push_back({load.frequencyMhz, load.impedanceOhm});
  std::vector<output::Record> records;
  for (const circuit::TuneResult& result :
       circuit::tuneEach({}, loads, tuner, circuit::Objective::LeastLoss, {1, nullptr}))
    records.push_back(output::tunedRecord(result, circuit::Objective::LeastLoss, {}));
  const std::string expected = csvOf(records);
  for (const char* threads : {"1", "3", "16"}) {
    const ProgramRun run =
        runPeldor(words(std::string("coverage --freq 3.5 --swr 10 --phases 300 --c1-range 5:500 "
                                    "--c2-range 5:500 --l-range 0.1:10 --csv --threads ") +
                        threads));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << threads << " threads";
  }
}

// `arguments` run with the table's rows spilled to a temporary file once more than `heldBytes`
// are held.
ProgramRun spilledRun(const std::string& arguments, std::size_t heldBytes) {
  return runInShell("PELDOR_TABLE_HELD_BYTES=" + std::to_string(heldBytes) + " \"$PELDOR\" " +
                    arguments);
}

// Held in memory, or spilled to a temporary file (every chunk, or now and then), the table is
// the whole coverage's, and the lines around it the same.
TEST(StreamedCoverage, TableIsTheWholeCoveragesTableHeldOrSpilled) {
  const circuit::Tuner tuner{{5, 500}, {5, 500}, {0.1, 10}, {}};
  std::vector<circuit::FrequencyLoad> loads;
  for (const loads::LoadPoint& load : loads::swrCircleLoads(3.5, 50, 10, 300))
    loads.push_back({load.frequencyMhz, load.impedanceOhm});
  const std::vector<circuit::TuneResult> results =
      circuit::tuneEach({}, loads, tuner, circuit::Objective::LeastLoss, {1, nullptr});
  for (const auto& [option, columns] : kColumnChoices) {
    SCOPED_TRACE(option);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < results.size(); ++i)
      rows.push_back(output::coverageTableRow(results[i], i, false, columns, {}));
    const std::string coverage =
        std::string(
            "coverage --freq 3.5 --swr 10 --phases 300 --c1-range 5:500 --c2-range 5:500 "
            "--l-range 0.1:10 --threads 3") +
        option;
    const ProgramRun held = runPeldor(words(coverage));
    ASSERT_EQ(held.status, 0) << held.err;
    expectTableIn(held.out,
                  tableOf(output::coverageTableHeading(false, columns, {}), rows, columns));
    for (const std::size_t heldBytes : {1, 2000}) {
      const ProgramRun spilled = spilledRun(coverage, heldBytes);
      ASSERT_EQ(spilled.status, 0) << spilled.err;
      EXPECT_EQ(spilled.out, held.out) << heldBytes << " bytes held";
    }
  }
}

// The catalogue's window line, resolved as the commands resolve --line.
FeedLine windowLine() {
  CLI::App app;
  LineOptions options;
  options.add(app);
  app.parse("--line window-450:20", false);
  return *options.resolve();
}

struct LineSweep {
  FeedLine line = windowLine();
  circuit::StationSweep whole;
  std::vector<output::Record> records;
};

LineSweep wholeSweepThroughALine() {
  LineSweep sweep;
  std::vector<circuit::FrequencyLoad> antennas;
  for (const double f : circuit::evenFrequencies(6.9, 7.3, kPoints))
    antennas.push_back({f, {800, 1200}});
  sweep.whole = circuit::sweepThroughLine({80, 23, 6.7}, {}, sweep.line.spec, antennas);
  for (std::size_t i = 0; i < antennas.size(); ++i) {
    sweep.records.push_back(output::poweredAnalysisRecord(sweep.whole.points[i], {}));
    addStationFields(sweep.records.back(), sweep.line, sweep.whole.stations[i]);
  }
  return sweep;
}

ProgramRun lineSweepRun(const std::string& format) {
  return runPeldor(
      words("sweep --from 6.9 --to 7.3 --c1 80 --c2 23 --l 6.7 --load 800+j1200 "
            "--line window-450:20 --points " +
            std::to_string(kPoints) + format));
}

TEST(StreamedSweepThroughALine, CsvAndJsonAreTheWholeStationSweeps) {
  const LineSweep sweep = wholeSweepThroughALine();
  const ProgramRun csv = lineSweepRun(" --csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const circuit::SweepBands bands = circuit::sweepBands(sweep.whole.points);
  EXPECT_EQ(csv.out, csvOf(sweep.records) + bandComments(bands));
  const ProgramRun json = lineSweepRun(" --json");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, sweepJson(sweep.records, bands));
}

TEST(StreamedSweepThroughALine, TableIsTheWholeStationTable) {
  const LineSweep sweep = wholeSweepThroughALine();
  const int decimals = output::sweepFrequencyDecimals(0.4 / (kPoints - 1));
  for (const auto& [option, columns] : kColumnChoices) {
    SCOPED_TRACE(option);
    const ProgramRun run = lineSweepRun(option);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < sweep.whole.points.size(); ++i) {
      rows.push_back(output::stationSweepTableRow(sweep.whole.points[i], sweep.whole.stations[i],
                                                  decimals, false, columns));
    }
    expectTableIn(run.out,
                  tableOf(output::stationSweepTableHeading(false, columns), rows, columns));
  }
}

// Each antenna on the SWR circle around the line's impedance, tuned into the line's input.
TEST(StreamedCoverageThroughALine, CsvAndTableAreTheWholeCoveragesOnAnyNumberOfThreads) {
  const FeedLine line = windowLine();
  const circuit::Tuner tuner{{5, 500}, {5, 500}, {0.1, 10}, {}};
  std::vector<circuit::FrequencyLoad> antennas;
  std::vector<circuit::FrequencyLoad> atTuner;
  for (const loads::LoadPoint& load : loads::swrCircleLoads(3.6, 450, 4, 300)) {
    antennas.push_back({load.frequencyMhz, load.impedanceOhm});
    atTuner.push_back(
        {load.frequencyMhz, circuit::loadAtTuner(line.spec, load.frequencyMhz, load.impedanceOhm)});
  }
  const std::vector<circuit::TuneResult> results =
      circuit::tuneEach({}, atTuner, tuner, circuit::Objective::LeastLoss, {1, nullptr});
  std::vector<output::Record> records;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const circuit::StationResult station =
        circuit::stationResult(line.spec, antennas[i].loadOhm, results[i].analysis);
    records.push_back(output::tunedRecord(results[i], circuit::Objective::LeastLoss, {}));
    addStationFields(records.back(), line, station);
    rows.push_back(output::stationCoverageTableRow(results[i], station, i, false,
                                                   output::TableColumns::AtAGlance, {}));
  }
  const std::string table =
      tableOf(output::stationCoverageTableHeading(false, output::TableColumns::AtAGlance, {}), rows,
              output::TableColumns::AtAGlance);
  for (const char* threads : {"1", "3", "16"}) {
    const std::string coverage =
        std::string(
            "coverage --freq 3.6 --swr 4 --phases 300 --c1-range 5:500 --c2-range 5:500 "
            "--l-range 0.1:10 --line window-450:20 --threads ") +
        threads;
    const ProgramRun csv = runPeldor(words(coverage + " --csv"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, csvOf(records)) << threads << " threads";
    const ProgramRun run = runPeldor(words(coverage));
    ASSERT_EQ(run.status, 0) << run.err;
    expectTableIn(run.out, table);
    EXPECT_EQ(spilledRun(coverage, 2000).out, run.out) << threads << " threads, spilled";
  }
}

}  // namespace
}  // namespace peldor::cli::testing
