// A result as a flat list of named values, the one description of the schema that the JSON and
// CSV writers share. A field's path names its place in the JSON object ({"parts", "c1",
// "i_rms_a"}); its CSV column is the path joined by underscores ("parts_c1_i_rms_a").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "circuit/types.h"

namespace peldor::output {

// A number that is not finite is written as null in JSON and as an empty cell in CSV.
using FieldValue = std::variant<double, bool, std::string>;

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

}  // namespace peldor::output
