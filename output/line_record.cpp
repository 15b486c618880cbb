// SPDX-License-Identifier: GPL-3.0-or-later
// The line and station fields, in the order the writers emit them.
#include "output/line_record.h"

#include <cmath>
#include <numbers>

namespace peldor::output {

void appendLineFields(Record& r, const LineLabel& label, const circuit::LineFigures& f) {
  r.push_back({{"line", "type"}, label.type});
  r.push_back({{"line", "length_m"}, label.lengthM});
  r.push_back({{"line", "nominal_z0_ohm"}, f.nominalZ0Ohm});
  r.push_back({{"line", "z0", "r_ohm"}, f.propagation.zcOhm.real()});
  r.push_back({{"line", "z0", "x_ohm"}, f.propagation.zcOhm.imag()});
  r.push_back({{"line", "velocity_factor"}, f.velocityFactor});
  r.push_back({{"line", "matched_loss_db"}, f.matchedLossDb});
  r.push_back({{"line", "loss_db"}, f.lossDb});
  r.push_back({{"line", "z_tuner", "r_ohm"}, f.inputOhm.real()});
  r.push_back({{"line", "z_tuner", "x_ohm"}, f.inputOhm.imag()});
  r.push_back({{"line", "swr_at_antenna"}, f.swrAtLoad});
  r.push_back({{"line", "swr_at_tuner"}, f.swrAtInput});
  r.push_back({{"line", "v_peak_max_v"}, std::numbers::sqrt2 * f.vMax.rms});
  r.push_back({{"line", "v_peak_max_from_antenna_m"}, f.vMax.fromLoadM});
  r.push_back({{"line", "i_rms_max_a"}, f.iMax.rms});
  r.push_back({{"line", "i_rms_max_from_antenna_m"}, f.iMax.fromLoadM});
  r.push_back({{"line", "power_at_antenna_w"}, f.loadW});
}

void appendStationFields(Record& r, const circuit::StationFigures& s) {
  r.push_back({{"station", "power_w"}, s.powerW});
  r.push_back({{"station", "tuner_loss_db"}, s.tunerLossDb});
  r.push_back({{"station", "line_loss_db"}, s.lineLossDb});
  r.push_back({{"station", "total_loss_db"}, s.totalLossDb});
  r.push_back({{"station", "antenna_w"}, s.antennaW});
}

void setLoadFields(Record& record, circuit::Complex antennaOhm) {
  for (Field& field : record) {
    if (field.path[0] != "load") continue;
    if (field.path[1] == "r_ohm") field.value = antennaOhm.real();
    if (field.path[1] == "x_ohm") field.value = antennaOhm.imag();
  }
}

Record lineRecord(const LineLabel& label, const circuit::LineFigures& line) {
  Record record;
  record.push_back({{"frequency_mhz"}, line.frequencyMhz});
  record.push_back({{"load", "r_ohm"}, line.loadOhm.real()});
  record.push_back({{"load", "x_ohm"}, line.loadOhm.imag()});
  record.push_back({{"power_w"}, line.inputW});
  appendLineFields(record, label, line);
  return record;
}

}  // namespace peldor::output
