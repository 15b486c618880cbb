// SPDX-License-Identifier: GPL-3.0-or-later
// The points array, each record an object indented inside it.
#include "output/points_json.h"

#include "output/json_writer.h"

namespace peldor::output {

void appendPointsStart(std::string& out) {
  out += "{\n  \"points\": [";
}

void appendPoint(std::string& out, const Record& point, std::size_t index) {
  out += index == 0 ? "\n    " : ",\n    ";
  appendJsonObject(out, point, 2);
}

void appendPointsEnd(std::string& out, std::size_t count) {
  out += count == 0 ? "]" : "\n  ]";
}

void writePointsArray(std::ostream& out, const std::vector<Record>& points) {
  std::string text;
  appendPointsStart(text);
  for (std::size_t i = 0; i < points.size(); ++i) appendPoint(text, points[i], i);
  appendPointsEnd(text, points.size());
  out << text;
}

}  // namespace peldor::output
