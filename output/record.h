// SPDX-License-Identifier: GPL-3.0-or-later
// A result as a flat list of named values, the one description of the schema that the JSON and
// CSV writers share. A field's path names its place in the JSON object ({"parts", "c1",
// "i_rms_a"}); its CSV column is the path joined by underscores ("parts_c1_i_rms_a").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/tune.h"
#include "circuit/types.h"

namespace peldor::output {

// A number, a flag, a text or a list of numbers. A number that is not finite is written as null
// in JSON and as an empty cell in CSV; a list is a JSON array and a CSV cell of its numbers
// between semicolons.
struct FieldValue {
  enum class Kind { Number, Flag, Text, Numbers };

  FieldValue(double value) : kind(Kind::Number), number(value) {}
  FieldValue(bool value) : kind(Kind::Flag), flag(value) {}
  FieldValue(std::string value) : kind(Kind::Text), text(std::move(value)) {}
  FieldValue(std::vector<double> values) : kind(Kind::Numbers), numbers(std::move(values)) {}

  Kind kind;
  double number = 0;
  bool flag = false;
  std::string text;
  std::vector<double> numbers;
};

struct Field {
  std::array<std::string_view, 3> path;  // up to three names; unused ones are empty
  FieldValue value;

  std::size_t depth() const;
  std::string columnName() const;
};

using Record = std::vector<Field>;

// The analysis schema: frequency_mhz, z0_ohm, load, network, input, power_w,
// efficiency_percent, loss_db, load_w, parts.
Record analysisRecord(const circuit::Analysis& analysis);
// The analysis, then r0_ohm and exact (whether an exact re-solve matched).
Record designRecord(const circuit::Analysis& analysis, double r0Ohm, bool exact);
// The analysis of the setting found, then matched, objective ("loss" or "min-l"), and when it
// did not match, why: reason, binding (the range ends that hold it back) and v_needed_peak_v.
Record tuneRecord(const circuit::TuneResult& result, circuit::Objective objective);

// "loss" or "min-l", as the command line and the JSON name them.
std::string objectiveName(circuit::Objective objective);

}  // namespace peldor::output
