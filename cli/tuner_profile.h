// SPDX-License-Identifier: GPL-3.0-or-later
// A tuner profile: a JSON file that describes a tuner once (its ranges or coil taps, Qs,
// capacitor voltage limit and name), so that `tune --tuner FILE` needs only the load.
//
//   {"name": "Home-built T", "c1_pf": {"min": 20, "max": 250}, "c2_pf": {"min": 20, "max": 250},
//    "l_uh": {"min": 0.3, "max": 28}, "coil_q": 200, "cap_q": null, "v_max_v": 3000}
//
// "swr_max": 1.5 makes any setting up to that SWR good enough, as --swr-max does.
// Dials, each optional: "c1_dial": {"at_min": 0, "at_max": 100} (linear over the range), or a
// table "c1_dial": [[0, 25], [50, 110], [100, 250]] of readings and pF, each strictly rising or
// falling; the same for "c2_dial", and "l_dial" (µH) for a roller coil's turns counter.
// Every field is optional; "l_taps_uh": [0.5, 1, 2, 4] stands in place of "l_uh" for a tapped
// coil; a Q of null or "inf" is a lossless part. The feed line to the antenna, as the --line
// options give it: "line": "window-450:20m", and for a line of one's own "line_z0_ohm": 400,
// "line_vf": 0.9, "line_loss": "0.25/100ft@3.5,0.6/100ft@28".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/dial.h"
#include "cli/option_values.h"

namespace peldor::cli {

// A dial's calibration as a profile gives it: linear over the part's range, or a table.
struct DialCalibration {
  double atMin = 0;
  double atMax = 0;
  std::vector<circuit::DialPoint> table;  // when not empty, in place of atMin and atMax

  circuit::Dial over(const circuit::Range& range) const;
};

struct TunerProfile {
  std::string name;
  std::optional<Range> c1Pf;
  std::optional<Range> c2Pf;
  std::optional<Range> lUh;
  std::optional<std::vector<double>> lTapsUh;
  std::optional<double> coilQ;
  std::optional<double> capacitorQ;
  std::optional<double> vMaxPeakV;
  std::optional<double> iMaxRmsA;
  std::optional<double> swrMax;
  std::optional<DialCalibration> c1Dial;
  std::optional<DialCalibration> c2Dial;
  std::optional<DialCalibration> lDial;
  std::optional<std::string> line;
  std::optional<double> lineZ0Ohm;
  std::optional<double> lineVelocityFactor;
  std::optional<std::string> lineLoss;
};

// The fields, for --help.
inline constexpr const char* kProfileFieldsHelp =
    "A --tuner profile is a JSON object of these fields, each optional: name; c1_pf, c2_pf,\n"
    "l_uh ({\"min\": ..., \"max\": ...}); l_taps_uh ([1, 2, 4, ...] in place of l_uh); coil_q,\n"
    "cap_q (null or \"inf\": lossless); v_max_v; i_max_a; swr_max (as --swr-max); c1_dial,\n"
    "c2_dial, l_dial (a dial: {\"at_min\": 0, \"at_max\": 100} linear over the range, or\n"
    "[[dial, pF], ...] linear between points, pF as µH for l_dial, a roller's turns counter);\n"
    "line, line_z0_ohm, line_vf, line_loss (as the --line options). With dials the output\n"
    "gives each reading beside pF and µH; a tapped coil gives its tap number, from 1 in the\n"
    "order of l_taps_uh.\n";

// Throws UsageError naming the file and the field at fault.
TunerProfile readTunerProfile(const std::string& path);

}  // namespace peldor::cli
