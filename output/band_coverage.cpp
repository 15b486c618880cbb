// SPDX-License-Identifier: GPL-3.0-or-later
// The writers of a coverage run at several frequencies or SWRs.
#include "output/band_coverage.h"

#include <algorithm>
#include <cmath>

#include "output/aligned_table.h"
#include "output/json_writer.h"
#include "output/number_text.h"
#include "output/table_writer.h"

namespace peldor::output {

namespace {

// The JSON's nesting: a band's members, a load set's, a point's object.
const std::string kBandIndent(6, ' ');
const std::string kSetIndent(10, ' ');
const std::string kPointIndent(12, ' ');
constexpr std::size_t kPointLevel = 6;

double worse(double held, double value) {
  return std::isnan(held) ? value : std::max(held, value);
}

std::string jsonNumber(double value) {
  return std::isfinite(value) ? shortestText(value) : "null";
}

const std::string kFrequencyHeading = "f (MHz)";

// One load set's cells at one frequency: the loads matched of those tried, and of those
// matched the worst loss and the highest capacitor peak voltage (empty when none is).
void appendSetCells(std::vector<std::string>& row, const BandCell& cell) {
  const bool any = cell.count.matched > 0;
  row.push_back(std::to_string(cell.count.matched) + "/" + std::to_string(cell.count.total()));
  row.push_back(any ? fixedFigure(cell.extremes.worstLossDb, 2) : "");
  row.push_back(any ? significantFigure(cell.extremes.highestCapVPeakV, 4) : "");
}

void appendSetHeading(std::vector<std::string>& heading, const std::string& label) {
  for (const std::string& name : {label, std::string("dB"), std::string("Vpk")}) {
    heading.push_back(name);
  }
}

// Every load set side by side in one grid, however wide.
void appendGrid(std::string& out, const std::vector<std::string>& setLabels,
                std::span<const double> frequenciesMhz,
                const std::vector<std::vector<BandCell>>& cells) {
  std::vector<std::string> heading = {kFrequencyHeading};
  for (const std::string& label : setLabels) appendSetHeading(heading, label);
  TableMeasure measure;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t f = 0; f < frequenciesMhz.size(); ++f) {
    std::vector<std::string> row = {shortestText(frequenciesMhz[f])};
    for (const BandCell& cell : cells[f]) appendSetCells(row, cell);
    measure.addRow(row);
    rows.push_back(std::move(row));
  }
  const TableLayout layout = measure.layout(heading);
  layout.appendHeading(out, heading);
  for (const std::vector<std::string>& row : rows) layout.appendRow(out, row);
}

// The load sets in blocks of as many as fit kGlanceWidth, as even as they can be, a blank line
// between them; each block has the frequency column, and every set's columns are as wide as the
// widest set's, so that the blocks line up under one another.
void appendFoldedGrid(std::string& out, const std::vector<std::string>& setLabels,
                      std::span<const double> frequenciesMhz,
                      const std::vector<std::vector<BandCell>>& cells) {
  std::string widestLabel;
  for (const std::string& label : setLabels) {
    if (displayWidth(label) > displayWidth(widestLabel)) widestLabel = label;
  }
  std::vector<std::string> setHeading = {kFrequencyHeading};
  appendSetHeading(setHeading, widestLabel);
  TableMeasure measure;  // the frequency and one set's columns, over every set
  for (std::size_t f = 0; f < frequenciesMhz.size(); ++f) {
    for (const BandCell& cell : cells[f]) {
      std::vector<std::string> row = {shortestText(frequenciesMhz[f])};
      appendSetCells(row, cell);
      measure.addRow(row);
    }
  }
  const TableLayout one = measure.layout(setHeading);
  const std::size_t frequencyWidth = one.picked({0}).width();
  const std::size_t setWidth = one.width() - frequencyWidth;
  const std::size_t perBlock = std::max<std::size_t>(
      kGlanceWidth > frequencyWidth ? (kGlanceWidth - frequencyWidth) / setWidth : 0, 1);
  const std::size_t sets = setLabels.size();
  const std::size_t blocks = (sets + perBlock - 1) / perBlock;
  std::size_t first = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t count = sets / blocks + (b < sets % blocks ? 1 : 0);
    std::vector<std::size_t> picks = {0};
    std::vector<std::string> heading = {kFrequencyHeading};
    for (std::size_t s = first; s < first + count; ++s) {
      picks.insert(picks.end(), {1, 2, 3});
      appendSetHeading(heading, setLabels[s]);
    }
    const TableLayout layout = one.picked(picks);
    if (b > 0) out += "\n";
    layout.appendHeading(out, heading);
    for (std::size_t f = 0; f < frequenciesMhz.size(); ++f) {
      std::vector<std::string> row = {shortestText(frequenciesMhz[f])};
      for (std::size_t s = first; s < first + count; ++s) appendSetCells(row, cells[f][s]);
      layout.appendRow(out, row);
    }
    first += count;
  }
}

}  // namespace

CoverageExtremes::CoverageExtremes() : worstLossDb(NAN), highestCapVPeakV(NAN) {}

void CoverageExtremes::add(const circuit::TuneResult& result, double lossDb) {
  if (!result.matched()) return;
  const circuit::Analysis& a = result.analysis;
  worstLossDb = worse(worstLossDb, lossDb);
  highestCapVPeakV = worse(highestCapVPeakV, std::max(a.c1.vPeakV, a.c2.vPeakV));
}

void CoverageExtremes::add(const CoverageExtremes& other) {
  if (!std::isnan(other.worstLossDb)) worstLossDb = worse(worstLossDb, other.worstLossDb);
  if (!std::isnan(other.highestCapVPeakV)) {
    highestCapVPeakV = worse(highestCapVPeakV, other.highestCapVPeakV);
  }
}

void appendBandTable(std::string& out, const std::vector<std::string>& leadLines,
                     const std::vector<std::string>& setLabels,
                     std::span<const double> frequenciesMhz,
                     const std::vector<std::vector<BandCell>>& cells, const CoverageCount& total,
                     TableColumns columns) {
  appendLeadLines(out, leadLines);
  if (columns == TableColumns::All) {
    appendGrid(out, setLabels, frequenciesMhz, cells);
  } else {
    appendFoldedGrid(out, setLabels, frequenciesMhz, cells);
  }
  appendCoverageTableEnd(out, total);
}

Record bandRecord(const circuit::TuneResult& result, circuit::Objective objective,
                  std::optional<double> circleSwr, const TunerFacts& facts) {
  Record record;
  if (circleSwr) record.push_back({{"circle_swr"}, *circleSwr});
  Record tune = tunedRecord(result, objective, facts);
  record.insert(record.end(), std::make_move_iterator(tune.begin()),
                std::make_move_iterator(tune.end()));
  return record;
}

void appendBandsStart(std::string& out) {
  out += "{\n  \"bands\": [";
}

void appendBandStart(std::string& out, double frequencyMhz, bool firstBand) {
  out += firstBand ? "\n    {\n" : ",\n    {\n";
  out += kBandIndent + "\"frequency_mhz\": " + shortestText(frequencyMhz) + ",\n" + kBandIndent +
         "\"load_sets\": [";
}

void appendBandSetStart(std::string& out, std::optional<double> circleSwr, bool firstSet) {
  out += firstSet ? "\n        {\n" : ",\n        {\n";
  if (circleSwr) out += kSetIndent + "\"swr\": " + shortestText(*circleSwr) + ",\n";
  out += kSetIndent + "\"points\": [";
}

void appendBandSetPoint(std::string& out, const Record& point, std::size_t index) {
  out += (index == 0 ? "\n" : ",\n") + kPointIndent;
  appendJsonObject(out, point, kPointLevel);
}

void appendBandSetEnd(std::string& out, const BandCell& cell) {
  out += cell.count.total() == 0 ? "]" : "\n" + kSetIndent + "]";
  appendCoverageCounts(out, cell.count, kSetIndent);
  out += ",\n" + kSetIndent + "\"worst_loss_db\": " + jsonNumber(cell.extremes.worstLossDb) +
         ",\n" + kSetIndent +
         "\"highest_cap_v_peak_v\": " + jsonNumber(cell.extremes.highestCapVPeakV) + "\n        }";
}

void appendBandEnd(std::string& out, const CoverageCount& count) {
  out += "\n" + kBandIndent + "]";
  appendCoverageCounts(out, count, kBandIndent);
  out += "\n    }";
}

void appendBandsEnd(std::string& out, const CoverageCount& count, const Record& described) {
  out += "\n  ]";
  appendJsonMembers(out, described);
  appendCoverageCounts(out, count, "  ");
  out += "\n}\n";
}

}  // namespace peldor::output
