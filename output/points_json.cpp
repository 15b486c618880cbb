// SPDX-License-Identifier: GPL-3.0-or-later
// The points array, each record an object indented inside it.
#include "output/points_json.h"

#include "output/json_writer.h"

namespace peldor::output {

void writePointsArray(std::ostream& out, std::span<const Record> points) {
  out << "{\n  \"points\": ";
  writeJsonArray(out, points, 1);
}

}  // namespace peldor::output
