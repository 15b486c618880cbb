// SPDX-License-Identifier: GPL-3.0-or-later
// The family's writers, each from the one member record or the one row of cells.
#include "output/match_family_writers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "circuit/dial.h"
#include "output/aligned_table.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/number_text.h"
#include "output/points_json.h"
#include "output/table_writer.h"
#include "output/tune_reason.h"

namespace peldor::output {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

std::string dialCell(const std::optional<circuit::Dial>& dial, double value) {
  const std::optional<double> reading = circuit::dialReading(*dial, value);
  return reading ? compactText(*reading, 4) : "off";
}

// The search's answer, the ratings a match goes over (a setting that matches nothing is over
// none: it is no setting to use) and the parts at a range end: "optimum, over V, C2 max".
std::string noteCell(const circuit::FamilyMember& member, const TunerFacts& facts) {
  std::string note = member.optimum ? (member.branch > 0 ? "optimum" : "nearest") : "";
  const circuit::Analysis& a = member.analysis;
  const circuit::PartRatings& r = facts.power.ratings;
  const auto add = [&](const std::string& text) {
    if (!text.empty()) note += (note.empty() ? "" : ", ") + text;
  };
  if (member.branch > 0 && std::max(a.c1.vPeakV, a.c2.vPeakV) > r.vMaxPeakV) add("over V");
  if (member.branch > 0 && a.l.iRmsA > r.iMaxRmsA) add("over I");
  add(rangeEndCell(member.rangeEnds));
  return note;
}

// At a glance the branches head their runs of rows in place of a column, and the higher
// capacitor voltage stands for both.
std::vector<std::string> heading(const TunerFacts& facts, TableColumns columns) {
  const bool all = columns == TableColumns::All;
  const circuit::TunerDials& d = facts.dials;
  // At a glance an empty first column indents the rows under their branch's line, and leaves
  // L to line up on its last digit.
  std::vector<std::string> cells{all ? "Branch" : ""};
  cells.push_back("L (µH)");
  if (!d.lTapsUh.empty()) cells.push_back("Tap");
  if (all && d.l) cells.push_back("L dial");
  cells.push_back("C1 (pF)");
  if (all && d.c1) cells.push_back("C1 dial");
  cells.push_back("C2 (pF)");
  if (all && d.c2) cells.push_back("C2 dial");
  if (all) cells.insert(cells.end(), {"SWR", "Efficiency (%)"});
  cells.push_back("Loss (dB)");
  if (all)
    cells.insert(cells.end(), {"C1 V peak (V)", "C2 V peak (V)", "L I rms (A)"});
  else
    cells.push_back("Cap Vpk");
  cells.push_back("Note");
  return cells;
}

std::vector<std::string> row(const circuit::FamilyMember& member, const TunerFacts& facts,
                             TableColumns columns) {
  const bool all = columns == TableColumns::All;
  const circuit::TunerDials& d = facts.dials;
  const circuit::Analysis& a = member.analysis;
  std::vector<std::string> cells{!all                ? ""
                                 : member.branch > 0 ? std::to_string(member.branch)
                                                     : "-"};
  cells.push_back(significantText(a.network.lUh, 4));
  if (!d.lTapsUh.empty()) {
    const std::optional<int> tap = circuit::tapNumber(d.lTapsUh, a.network.lUh);
    cells.push_back(tap ? std::to_string(*tap) : "");
  }
  if (all && d.l) cells.push_back(dialCell(d.l, a.network.lUh));
  cells.push_back(significantText(a.network.c1Pf, 4));
  if (all && d.c1) cells.push_back(dialCell(d.c1, a.network.c1Pf));
  cells.push_back(significantText(a.network.c2Pf, 4));
  if (all && d.c2) cells.push_back(dialCell(d.c2, a.network.c2Pf));
  if (all) cells.insert(cells.end(), {fixedFigure(a.swr, 3), fixedFigure(100 * a.efficiency, 2)});
  cells.push_back(fixedFigure(a.lossDb, 2));
  if (all)
    cells.insert(cells.end(), {significantFigure(a.c1.vPeakV, 4), significantFigure(a.c2.vPeakV, 4),
                               significantFigure(a.l.iRmsA, 4)});
  else
    cells.push_back(significantFigure(std::max(a.c1.vPeakV, a.c2.vPeakV), 4));
  cells.push_back(noteCell(member, facts));
  return cells;
}

std::string branchLine(int branch) {
  return branch > 0 ? "Branch " + std::to_string(branch) + ":\n" : "No match:\n";
}

}  // namespace

bool withinRatings(const circuit::Analysis& a, const circuit::PartRatings& ratings) {
  return std::max(a.c1.vPeakV, a.c2.vPeakV) <= ratings.vMaxPeakV && a.l.iRmsA <= ratings.iMaxRmsA;
}

Record familyMemberRecord(const circuit::FamilyMember& member, const TunerFacts& facts) {
  const circuit::Analysis& a = member.analysis;
  Record record;
  record.push_back({{"branch"}, member.branch > 0 ? static_cast<double>(member.branch) : kNone});
  record.push_back({{"network", "c1_pf"}, a.network.c1Pf});
  record.push_back({{"network", "c2_pf"}, a.network.c2Pf});
  record.push_back({{"network", "l_uh"}, a.network.lUh});
  for (Field& field : dialFields(a.network, facts.dials)) record.push_back(std::move(field));
  record.push_back({{"swr"}, a.swr});
  record.push_back({{"efficiency_percent"}, 100 * a.efficiency});
  record.push_back({{"loss_db"}, a.lossDb});
  record.push_back({{"parts", "c1", "v_peak_v"}, a.c1.vPeakV});
  record.push_back({{"parts", "c2", "v_peak_v"}, a.c2.vPeakV});
  record.push_back({{"parts", "l", "i_rms_a"}, a.l.iRmsA});
  record.push_back({{"within_ratings"}, withinRatings(a, facts.power.ratings)});
  const std::string ends = rangeEndNames(member.rangeEnds);
  record.push_back({{"range_ends"}, ends.empty() ? FieldValue(kNone) : FieldValue(ends)});
  record.push_back({{"optimum"}, member.optimum});
  return record;
}

void writeFamilyTable(std::ostream& out, const std::vector<circuit::FamilyMember>& members,
                      const TunerFacts& facts, const std::vector<std::string>& leadLines,
                      TableColumns columns) {
  std::string text;
  appendLeadLines(text, fittedLines(leadLines, columns));
  const std::vector<std::string> head = heading(facts, columns);
  std::vector<std::vector<std::string>> rows;
  TableMeasure measure;
  measure.addRow(head);
  for (const circuit::FamilyMember& member : members) {
    rows.push_back(row(member, facts, columns));
    measure.addRow(rows.back());
  }
  // At a glance the note reads as text; all columns keep the table's long-standing bytes.
  const TableLayout layout =
      measure.layout(head, columnGap(columns),
                     columns == TableColumns::AtAGlance ? LastColumn::Words : LastColumn::Numbers);
  layout.appendHeading(text, head);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int branch = members[i].branch;
    if (columns == TableColumns::AtAGlance && (i == 0 || members[i - 1].branch != branch))
      text += branchLine(branch);
    layout.appendRow(text, rows[i]);
  }
  out << text;
}

void writeFamilyCsv(std::ostream& out, const std::vector<circuit::FamilyMember>& members,
                    const TunerFacts& facts) {
  std::vector<Record> records;
  records.reserve(members.size());
  for (const circuit::FamilyMember& member : members)
    records.push_back(familyMemberRecord(member, facts));
  writeCsv(out, records);
}

void writeFamilyJson(std::ostream& out, const std::vector<circuit::FamilyMember>& members,
                     const TunerFacts& facts, const Record& optimum, const Record& described) {
  std::string text;
  appendPointsStart(text);
  for (std::size_t i = 0; i < members.size(); ++i)
    appendPoint(text, familyMemberRecord(members[i], facts), i);
  appendPointsEnd(text, members.size());
  text += ",\n  \"optimum\": ";
  appendJsonObject(text, optimum, 1);
  appendJsonMembers(text, described);
  text += "\n}\n";
  out << text;
}

}  // namespace peldor::output
