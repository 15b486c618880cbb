// SPDX-License-Identifier: GPL-3.0-or-later
// Long outputs are computed and written a chunk at a time on many threads: the text is that of
// the whole result written at once, byte for byte, in the order of the points. The whole result
// here comes from the engine's own sweep and coverage (circuit::sweep, circuit::tuneEach) and
// the record writers.
#include <gtest/gtest.h>

#include <sstream>

#include "circuit/coverage.h"
#include "circuit/sweep.h"
#include "loads/generated_loads.h"
#include "output/aligned_table.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/number_text.h"
#include "output/record.h"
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

TEST(StreamedSweep, CsvIsTheWholeSweepsCsv) {
  const ProgramRun run = sweepRun(" --csv");
  ASSERT_EQ(run.status, 0) << run.err;
  std::ostringstream expected;
  const circuit::SweepPoints whole = wholeSweep();
  output::writeCsv(expected, recordsOf(whole));
  // Then the bandwidth, in comment lines after the rows.
  const circuit::SweepBands bands = circuit::sweepBands(whole);
  const auto band = [](const char* name, const std::optional<circuit::SwrEdges>& edges) {
    const auto edge = [](const std::optional<double>& mhz) {
      return mhz ? output::shortestText(*mhz) : std::string();
    };
    return std::string("# ") + name + "," +
           (edges ? edge(edges->lowMhz) + "," + edge(edges->highMhz) : "none,none") + "\n";
  };
  ASSERT_TRUE(bands.swr15 && bands.swr2) << "a sweep across its bands";
  expected << "# bandwidth: band,low_mhz,high_mhz (an empty edge lies beyond the sweep; none: "
              "nowhere in it)\n"
           << band("swr_1_5", bands.swr15) << band("swr_2", bands.swr2);
  EXPECT_EQ(run.out, expected.str());
}

TEST(StreamedSweep, JsonIsTheWholeSweepsJson) {
  const ProgramRun run = sweepRun(" --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const circuit::SweepPoints points = wholeSweep();
  const circuit::SweepBands bands = circuit::sweepBands(points);
  std::ostringstream expected;
  expected << "{\n  \"points\": ";
  output::writeJsonArray(expected, recordsOf(points), 1);
  expected << ",\n  \"bandwidth\": {\n    \"swr_1_5\": " << bandJson(bands.swr15)
           << ",\n    \"swr_2\": " << bandJson(bands.swr2) << "\n  }\n}\n";
  EXPECT_EQ(run.out, expected.str());
}

TEST(StreamedSweep, TableIsTheWholeSweepsTable) {
  const circuit::SweepPoints points = wholeSweep();
  const int decimals = output::sweepFrequencyDecimals(1.5 / (kPoints - 1));
  for (const auto& [option, columns] :
       {std::pair{"", output::TableColumns::AtAGlance}, {" --wide", output::TableColumns::All}}) {
    SCOPED_TRACE(option);
    const ProgramRun run = sweepRun(option);
    ASSERT_EQ(run.status, 0) << run.err;
    output::AlignedTable table;
    table.addRow(output::sweepTableHeading(false, columns));
    for (const circuit::Analysis& point : points)
      table.addRow(output::sweepTableRow(point, decimals, false, columns));
    std::ostringstream rows;
    table.write(rows, 0, output::columnGap(columns));
    const std::size_t start = run.out.find("f (MHz)");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(run.out.substr(start, rows.str().size()), rows.str());
    const auto least = std::min_element(
        points.begin(), points.end(),
        [](const circuit::Analysis& a, const circuit::Analysis& b) { return a.swr < b.swr; });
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
  std::ostringstream expected;
  output::writeCsv(expected, records);
  for (const char* threads : {"1", "3", "16"}) {
    const ProgramRun run =
        runPeldor(words(std::string("coverage --freq 3.5 --swr 10 --phases 300 --c1-range 5:500 "
                                    "--c2-range 5:500 --l-range 0.1:10 --csv --threads ") +
                        threads));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.str()) << threads << " threads";
  }
}

}  // namespace
}  // namespace peldor::cli::testing
