// SPDX-License-Identifier: GPL-3.0-or-later
// The bandwidth member, two bands of two edges.
#include "output/bandwidth_json.h"

#include "output/number_text.h"

namespace peldor::output {

namespace {

void writeEdge(std::ostream& out, const char* name, const std::optional<double>& edge) {
  out << "      \"" << name << "\": " << (edge ? shortestText(*edge) : "null");
}

void writeBand(std::ostream& out, const char* name, const std::optional<circuit::SwrEdges>& band) {
  out << "    \"" << name << "\": ";
  if (!band) {
    out << "null";
    return;
  }
  out << "{\n";
  writeEdge(out, "low_mhz", band->lowMhz);
  out << ",\n";
  writeEdge(out, "high_mhz", band->highMhz);
  out << "\n    }";
}
}  // namespace

void writeBandwidthMember(std::ostream& out, const circuit::SweepBands& bands) {
  out << ",\n  \"bandwidth\": {\n";
  writeBand(out, "swr_1_5", bands.swr15);
  out << ",\n";
  writeBand(out, "swr_2", bands.swr2);
  out << "\n  }";
}

}  // namespace peldor::output
