// SPDX-License-Identifier: GPL-3.0-or-later
// The bandwidth member, two bands of two edges.
#include "output/bandwidth_json.h"

#include "output/number_text.h"

namespace peldor::output {

namespace {

void appendEdge(std::string& out, const char* name, const std::optional<double>& edge) {
  out += "      \"";
  out += name;
  out += "\": ";
  if (edge)
    appendShortest(out, *edge);
  else
    out += "null";
}

void appendBand(std::string& out, const char* name, const std::optional<circuit::SwrEdges>& band) {
  out += "    \"";
  out += name;
  out += "\": ";
  if (!band) {
    out += "null";
    return;
  }
  out += "{\n";
  appendEdge(out, "low_mhz", band->lowMhz);
  out += ",\n";
  appendEdge(out, "high_mhz", band->highMhz);
  out += "\n    }";
}

}  // namespace

void appendBandwidthMember(std::string& out, const circuit::SweepBands& bands) {
  out += ",\n  \"bandwidth\": {\n";
  appendBand(out, "swr_1_5", bands.swr15);
  out += ",\n";
  appendBand(out, "swr_2", bands.swr2);
  out += "\n  }";
}

}  // namespace peldor::output
