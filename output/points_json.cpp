// SPDX-License-Identifier: GPL-3.0-or-later
// The points array, each record an object indented inside it.
#include "output/points_json.h"

#include "output/json_writer.h"

namespace peldor::output {

void writePointsArray(std::ostream& out, std::span<const Record> points) {
  out << "{\n  \"points\": [";
  for (std::size_t i = 0; i < points.size(); ++i) {
    out << (i == 0 ? "\n    " : ",\n    ");
    writeJsonObject(out, points[i], 2);
  }
  out << (points.empty() ? "]" : "\n  ]");
}

}  // namespace peldor::output
