// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis schema, field by field, in the order the writers emit it.
#include "output/record.h"

#include <cmath>
#include <limits>

#include "output/tune_reason.h"

namespace peldor::output {

// Flattens an analysis into an ordered list of path-and-value fields, and turns a field's path
// into its depth or its column name. The design and tune records start from the analysis record
// and append their own fields, so the order of the push_back calls is the order of the schema.
// Paths hold views rather than copies, so the names they refer to must outlive the record.
std::size_t Field::depth() const {
  std::size_t n = 0;
  while (n < path.size() && !path[n].empty()) ++n;
  return n;
}

// Underscores go only between names, so the one-name path {"loss_db"} stays "loss_db".
std::string Field::columnName() const {
  std::string name;
  for (std::size_t i = 0; i < depth(); ++i) {
    if (i > 0) name += '_';
    name += path[i];
  }
  return name;
}

namespace {

// `part` is stored as a view in each field; the callers pass string literals, which last for the
// whole program.
void addPart(Record& record, std::string_view part, const circuit::PartFigures& figures) {
  record.push_back({{"parts", part, "i_rms_a"}, figures.iRmsA});
  record.push_back({{"parts", part, "v_rms_v"}, figures.vRmsV});
  record.push_back({{"parts", part, "v_peak_v"}, figures.vPeakV});
  record.push_back({{"parts", part, "loss_w"}, figures.lossW});
}

}  // namespace

Record analysisRecord(const circuit::Analysis& a) {
  const circuit::Conditions& c = a.conditions;
  Record record;
  // 18 fields plus 4 for each of 3 parts make 30; the other two leave room for the pair that a
  // design or tune record appends.
  record.reserve(32);
  record.push_back({{"frequency_mhz"}, c.frequencyMhz});
  record.push_back({{"z0_ohm"}, c.z0Ohm});
  record.push_back({{"load", "r_ohm"}, c.loadOhm.real()});
  record.push_back({{"load", "x_ohm"}, c.loadOhm.imag()});
  record.push_back({{"network", "c1_pf"}, a.network.c1Pf});
  record.push_back({{"network", "c2_pf"}, a.network.c2Pf});
  record.push_back({{"network", "l_uh"}, a.network.lUh});
  // The Q figures come from the conditions, not from the network, though they are listed under it.
  record.push_back({{"network", "coil_q"}, c.q.coil});
  record.push_back({{"network", "cap_q"}, c.q.capacitor});
  record.push_back({{"input", "r_ohm"}, a.zinOhm.real()});
  record.push_back({{"input", "x_ohm"}, a.zinOhm.imag()});
  record.push_back({{"input", "swr"}, a.swr});
  // Only the magnitude is recorded; the phase is dropped.
  record.push_back({{"input", "reflection"}, std::abs(a.reflection)});
  record.push_back({{"input", "return_loss_db"}, a.returnLossDb});
  record.push_back({{"power_w"}, c.powerW});
  record.push_back({{"efficiency_percent"}, 100 * a.efficiency});
  record.push_back({{"loss_db"}, a.lossDb});
  record.push_back({{"load_w"}, a.loadW});
  addPart(record, "c1", a.c1);
  addPart(record, "l", a.l);
  addPart(record, "c2", a.c2);
  return record;
}

Record designRecord(const circuit::Analysis& analysis, double r0Ohm, bool exact) {
  Record record = analysisRecord(analysis);
  record.push_back({{"r0_ohm"}, r0Ohm});
  record.push_back({{"exact"}, exact});
  return record;
}

Record tuneRecord(const circuit::TuneResult& result, circuit::Objective objective) {
  Record record = analysisRecord(result.analysis);
  // A text with no value is written as a number with none: null in JSON, an empty CSV cell.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const auto text = [](const std::optional<std::string>& t) {
    return t ? FieldValue(*t) : FieldValue(kNone);
  };
  record.push_back({{"matched"}, result.matched()});
  record.push_back({{"objective"}, objectiveName(objective)});
  record.push_back({{"reason"}, text(reasonName(result))});
  record.push_back({{"binding"}, text(bindingNames(result))});
  record.push_back({{"v_needed_peak_v"}, voltageNeeded(result).value_or(kNone)});
  return record;
}

// Any objective other than LeastLoss gives "min-l".
std::string objectiveName(circuit::Objective objective) {
  return objective == circuit::Objective::LeastLoss ? "loss" : "min-l";
}

}  // namespace peldor::output
