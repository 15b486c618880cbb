// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/bandwidth_csv.h"

#include "output/number_text.h"

namespace peldor::output {

namespace {

void appendBand(std::string& out, const char* name, const std::optional<circuit::SwrEdges>& band) {
  out += "# ";
  out += name;
  if (!band) {
    out += ",none,none\n";
    return;
  }
  for (const std::optional<double>& edge : {band->lowMhz, band->highMhz}) {
    out += ',';
    if (edge) appendShortest(out, *edge);
  }
  out += '\n';
}

}  // namespace

void appendBandwidthComments(std::string& out, const circuit::SweepBands& bands) {
  out +=
      "# bandwidth: band,low_mhz,high_mhz (an empty edge lies beyond the sweep; none: nowhere "
      "in it)\n";
  appendBand(out, "swr_1_5", bands.swr15);
  appendBand(out, "swr_2", bands.swr2);
}

}  // namespace peldor::output
