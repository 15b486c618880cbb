// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/tuner_record.h"

#include <algorithm>
#include <limits>

#include "output/number_text.h"

namespace peldor::output {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double readingOf(const circuit::Dial& dial, double value) {
  return circuit::dialReading(dial, value).value_or(kNone);
}

void addDial(Record& record, std::string_view name, std::string_view unit,
             const std::optional<circuit::Dial>& dial) {
  if (!dial) return;
  std::vector<double> readings;
  std::vector<double> values;
  for (const circuit::DialPoint& point : dial->points) {
    readings.push_back(point.reading);
    values.push_back(point.value);
  }
  record.push_back({{"tuner", name, "readings"}, std::move(readings)});
  record.push_back({{"tuner", name, unit}, std::move(values)});
}

// A part's columns: its value, with its dial's reading or its tap beside it, or at a glance in
// its place.
struct SettingPart {
  const char* name;
  const char* unit;
  double value;
  const std::optional<circuit::Dial>& dial;
  const std::vector<double>& tapsUh;  // the coil's, when tapped
};

std::vector<SettingPart> settingParts(const circuit::Network& network,
                                      const circuit::TunerDials& dials) {
  static const std::vector<double> kUntapped;
  return {{"C1", "pF", network.c1Pf, dials.c1, kUntapped},
          {"L", "µH", network.lUh, dials.l, dials.lTapsUh},
          {"C2", "pF", network.c2Pf, dials.c2, kUntapped}};
}

}  // namespace

std::vector<std::string> settingHeading(const circuit::TunerDials& dials, TableColumns columns) {
  std::vector<std::string> heading;
  for (const SettingPart& part : settingParts({}, dials)) {
    const std::string name = part.name;
    const bool read = part.dial || !part.tapsUh.empty();
    if (columns == TableColumns::All || !read) heading.push_back(name + " (" + part.unit + ")");
    if (read) heading.push_back(name + (part.dial ? " dial" : " tap"));
  }
  return heading;
}

void appendSettingCells(std::vector<std::string>& row, const circuit::Network& network,
                        const circuit::TunerDials& dials, TableColumns columns) {
  for (const SettingPart& part : settingParts(network, dials)) {
    const bool read = part.dial || !part.tapsUh.empty();
    if (columns == TableColumns::All || !read) row.push_back(significantText(part.value, 4));
    if (part.dial) {
      const std::optional<double> reading = circuit::dialReading(*part.dial, part.value);
      row.push_back(reading ? compactText(*reading, 4) : "off");
    } else if (!part.tapsUh.empty()) {
      const std::optional<int> tap = circuit::tapNumber(part.tapsUh, part.value);
      row.push_back(tap ? std::to_string(*tap) : "");
    }
  }
}

Record dialFields(const circuit::Network& network, const circuit::TunerDials& dials) {
  Record fields;
  if (dials.c1) fields.push_back({{"network", "c1_dial"}, readingOf(*dials.c1, network.c1Pf)});
  if (dials.c2) fields.push_back({{"network", "c2_dial"}, readingOf(*dials.c2, network.c2Pf)});
  if (dials.l) fields.push_back({{"network", "l_dial"}, readingOf(*dials.l, network.lUh)});
  if (!dials.lTapsUh.empty()) {
    const std::optional<int> tap = circuit::tapNumber(dials.lTapsUh, network.lUh);
    fields.push_back({{"network", "l_tap"}, tap ? static_cast<double>(*tap) : kNone});
  }
  return fields;
}

Record tunedRecord(const circuit::TuneResult& result, circuit::Objective objective,
                   const TunerFacts& facts) {
  Record record = tuneRecord(result, objective);
  const Record dials = dialFields(result.analysis.network, facts.dials);
  // Beside the parts' values, inside the network's object.
  const auto afterNetwork = std::find_if(record.rbegin(), record.rend(), [](const Field& field) {
                              return field.path[0] == "network";
                            }).base();
  record.insert(afterNetwork, dials.begin(), dials.end());
  addPowerFields(record, result.analysis, facts.power);
  return record;
}

std::vector<std::string> dialLines(const circuit::Network& network,
                                   const circuit::TunerDials& dials) {
  std::vector<std::string> lines;
  std::vector<std::string> readings;
  const auto add = [&](const char* part, const std::optional<circuit::Dial>& dial, double value) {
    if (!dial) return;
    const std::optional<double> reading = circuit::dialReading(*dial, value);
    readings.push_back(std::string(part) + " " +
                       (reading ? compactText(*reading, 4) : "off the calibration"));
  };
  add("C1", dials.c1, network.c1Pf);
  add("L", dials.l, network.lUh);
  add("C2", dials.c2, network.c2Pf);
  if (!readings.empty()) {
    std::string line = "Dials:";
    for (std::size_t i = 0; i < readings.size(); ++i) line += (i ? ", " : " ") + readings[i];
    lines.push_back(line);
  }
  if (!dials.lTapsUh.empty()) {
    const std::optional<int> tap = circuit::tapNumber(dials.lTapsUh, network.lUh);
    if (tap)
      lines.push_back("Coil tap " + std::to_string(*tap) + " of " +
                      std::to_string(dials.lTapsUh.size()));
  }
  return lines;
}

Record tunerDescriptionRecord(const TunerDescription& d) {
  const circuit::Tuner& t = d.tuner;
  Record record;
  record.push_back({{"tuner", "name"}, d.name.empty() ? FieldValue(kNone) : FieldValue(d.name)});
  record.push_back({{"tuner", "c1_pf", "min"}, t.c1Pf.min});
  record.push_back({{"tuner", "c1_pf", "max"}, t.c1Pf.max});
  record.push_back({{"tuner", "c2_pf", "min"}, t.c2Pf.min});
  record.push_back({{"tuner", "c2_pf", "max"}, t.c2Pf.max});
  if (t.lTapsUh.empty()) {
    record.push_back({{"tuner", "l_uh", "min"}, t.lUh.min});
    record.push_back({{"tuner", "l_uh", "max"}, t.lUh.max});
  } else {
    record.push_back({{"tuner", "l_taps_uh"}, t.lTapsUh});
  }
  record.push_back({{"tuner", "coil_q"}, d.q.coil});
  record.push_back({{"tuner", "cap_q"}, d.q.capacitor});
  record.push_back({{"tuner", "v_max_v"}, t.vMaxPeakV});
  record.push_back({{"tuner", "i_max_a"}, d.iMaxRmsA});
  addDial(record, "c1_dial", "pf", d.dials.c1);
  addDial(record, "c2_dial", "pf", d.dials.c2);
  addDial(record, "l_dial", "uh", d.dials.l);
  record.push_back({{"criteria", "objective"}, objectiveName(d.objective)});
  record.push_back({{"criteria", "match_swr_tolerance"}, circuit::kMatchedSwrTolerance});
  // 1 for an exact match only; with --swr-max, the SWR a setting may have and still match.
  record.push_back({{"criteria", "swr_max"}, t.swrMax});
  return record;
}

}  // namespace peldor::output
