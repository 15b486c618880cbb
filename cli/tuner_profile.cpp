// SPDX-License-Identifier: GPL-3.0-or-later
// The profile reader. Unknown fields are refused, so that a misspelt "c1_pF" is not silently
// ignored; each value is checked as the command line's would be.
#include "cli/tuner_profile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "circuit/types.h"
#include "cli/option_values.h"
#include "cli/usage_error.h"

namespace peldor::cli {

namespace {

using nlohmann::json;

class ProfileReader {
 public:
  explicit ProfileReader(std::string path) : path_(std::move(path)) {}

  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw UsageError(path_ + ": " + (field.empty() ? "" : "field '" + field + "': ") + problem);
  }

  double positive(const std::string& field, const json& value) const {
    if (!value.is_number()) fail(field, "not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number <= 0) fail(field, "must be a finite number above zero");
    return number;
  }

  // A number, null for a lossless part, or a text read as the command line reads a Q.
  double q(const std::string& field, const json& value) const {
    if (value.is_null()) return circuit::kLossless;
    if (!value.is_string()) return positive(field, value);
    const QReading reading = readQ(value.get<std::string>());
    if (reading.problem) fail(field, reading.problem);
    return reading.q;
  }

  Range range(const std::string& field, const json& value) const {
    if (!value.is_object() || value.size() != 2 || !value.contains("min") || !value.contains("max"))
      fail(field, "not a range {\"min\": ..., \"max\": ...}");
    const Range r{positive(field + ".min", value["min"]), positive(field + ".max", value["max"])};
    if (r.min > r.max) fail(field, "min exceeds max");
    return r;
  }

  std::vector<double> taps(const std::string& field, const json& value) const {
    if (!value.is_array() || value.empty()) fail(field, "not a list of inductances");
    std::vector<double> list;
    for (std::size_t i = 0; i < value.size(); ++i)
      list.push_back(positive(field + "[" + std::to_string(i) + "]", value[i]));
    return list;
  }

  std::string text(const std::string& field, const json& value) const {
    if (!value.is_string()) fail(field, "not a string");
    return value.get<std::string>();
  }

  TunerProfile read() const {
    std::ifstream file(path_);
    if (!file) fail("", "cannot be read");
    const json document = json::parse(file, nullptr, false);
    if (document.is_discarded()) fail("", "not valid JSON");
    if (!document.is_object()) fail("", "not a JSON object");

    TunerProfile profile;
    for (const auto& [key, value] : document.items()) {
      if (key == "name") {
        if (!value.is_string()) fail(key, "not a string");
        profile.name = value.get<std::string>();
      } else if (key == "c1_pf") {
        profile.c1Pf = range(key, value);
      } else if (key == "c2_pf") {
        profile.c2Pf = range(key, value);
      } else if (key == "l_uh") {
        profile.lUh = range(key, value);
      } else if (key == "l_taps_uh") {
        profile.lTapsUh = taps(key, value);
      } else if (key == "coil_q") {
        profile.coilQ = q(key, value);
      } else if (key == "cap_q") {
        profile.capacitorQ = q(key, value);
      } else if (key == "v_max_v") {
        profile.vMaxPeakV = positive(key, value);
      } else if (key == "line") {
        profile.line = text(key, value);
      } else if (key == "line_z0_ohm") {
        profile.lineZ0Ohm = positive(key, value);
      } else if (key == "line_vf") {
        profile.lineVelocityFactor = positive(key, value);
      } else if (key == "line_loss") {
        profile.lineLoss = text(key, value);
      } else {
        fail(key,
             "not a profile field (name, c1_pf, c2_pf, l_uh, l_taps_uh, coil_q, cap_q, "
             "v_max_v, line, line_z0_ohm, line_vf, line_loss)");
      }
    }
    if (profile.lUh && profile.lTapsUh)
      fail("l_taps_uh", "a profile gives l_uh or l_taps_uh, not both");
    return profile;
  }

 private:
  std::string path_;
};

}  // namespace

TunerProfile readTunerProfile(const std::string& path) {
  return ProfileReader(path).read();
}

}  // namespace peldor::cli
