// SPDX-License-Identifier: GPL-3.0-or-later
// The profile reader. Unknown fields are refused, so that a misspelt "c1_pF" is not silently
// ignored; each value is checked as the command line's would be.
#include "cli/tuner_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "circuit/types.h"
#include "cli/option_values.h"
#include "cli/usage_error.h"
#include "loads/working_range.h"

namespace peldor::cli {

namespace {

using nlohmann::json;

constexpr const char* kNotADial =
    "not a dial {\"at_min\": ..., \"at_max\": ...} or [[dial, value], ...]";

class ProfileReader {
 public:
  explicit ProfileReader(std::string path) : path_(std::move(path)) {}

  // Always throws, which lets the checkers use a value right after their test. A bad lower bound
  // reads, for example, "t.json: field 'c1_pf.min': not a number"; an empty field name is for
  // faults of the whole file.
  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw UsageError(path_ + ": " + (field.empty() ? "" : "field '" + field + "': ") + problem);
  }

  double positive(const std::string& field, const json& value) const {
    if (!value.is_number()) fail(field, "not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number <= 0) fail(field, "must be a finite number above zero");
    if (!loads::inWorkingRange(number))
      fail(field, std::string("outside the range that works, ") + loads::kWorkingRangeText);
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
    // Two members, both names present: this rules out extra keys and makes the lookups below
    // valid, as indexing a const object needs the key to exist.
    if (!value.is_object() || value.size() != 2 || !value.contains("min") || !value.contains("max"))
      fail(field, "not a range {\"min\": ..., \"max\": ...}");
    const Range r{positive(field + ".min", value["min"]), positive(field + ".max", value["max"])};
    // Equal ends pass, which describes a part fixed at one value.
    if (r.min > r.max) fail(field, "min exceeds max");
    return r;
  }

  std::vector<double> taps(const std::string& field, const json& value) const {
    if (!value.is_array() || value.empty()) fail(field, "not a list of inductances");
    std::vector<double> list;
    // The index becomes part of the field name, so a bad third tap is reported as l_taps_uh[2].
    for (std::size_t i = 0; i < value.size(); ++i)
      list.push_back(positive(field + "[" + std::to_string(i) + "]", value[i]));
    return list;
  }

  double finite(const std::string& field, const json& value) const {
    if (!value.is_number() || !std::isfinite(value.get<double>())) fail(field, "not a number");
    return value.get<double>();
  }

  DialCalibration dial(const std::string& field, const json& value) const {
    DialCalibration calibration;
    if (value.is_object()) {
      if (value.size() != 2 || !value.contains("at_min") || !value.contains("at_max"))
        fail(field, kNotADial);
      calibration.atMin = finite(field + ".at_min", value["at_min"]);
      calibration.atMax = finite(field + ".at_max", value["at_max"]);
      if (calibration.atMin == calibration.atMax) fail(field, "at_min equals at_max");
      return calibration;
    }
    if (!value.is_array()) fail(field, kNotADial);
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string at = field + "[" + std::to_string(i) + "]";
      if (!value[i].is_array() || value[i].size() != 2) fail(at, "not a pair [dial, value]");
      calibration.table.push_back({finite(at, value[i][0]), positive(at, value[i][1])});
    }
    if (const char* problem = circuit::dialProblem(calibration.table)) fail(field, problem);
    return calibration;
  }

  std::string text(const std::string& field, const json& value) const {
    if (!value.is_string()) fail(field, "not a string");
    return value.get<std::string>();
  }

  // The whole file, refused when it is a directory, cannot be read or is far larger than any
  // profile (such as a device that never ends).
  std::string contents() const {
    constexpr std::size_t kMostBytes = 1 << 20;
    const int descriptor = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) fail("", "cannot be read");
    std::string bytes;
    struct stat status {};
    int problem = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0;
    while (problem == 0 && bytes.size() <= kMostBytes) {
      char block[1 << 14];
      const ssize_t got = ::read(descriptor, block, sizeof block);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) problem = errno;
      if (got <= 0) break;
      bytes.append(block, static_cast<std::size_t>(got));
    }
    close(descriptor);
    if (problem == EISDIR) fail("", "is a directory, not a tuner profile");
    if (problem != 0) fail("", std::string("cannot be read: ") + std::strerror(problem));
    if (bytes.size() > kMostBytes) fail("", "larger than any tuner profile (over 1 MiB)");
    return bytes;
  }

  TunerProfile read() const {
    const json document = json::parse(contents(), nullptr, false);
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
      } else if (key == "c1_dial") {
        profile.c1Dial = dial(key, value);
      } else if (key == "c2_dial") {
        profile.c2Dial = dial(key, value);
      } else if (key == "l_dial") {
        profile.lDial = dial(key, value);
      } else if (key == "i_max_a") {
        profile.iMaxRmsA = positive(key, value);
      } else if (key == "swr_max") {
        profile.swrMax = positive(key, value);
        if (*profile.swrMax < 1) fail(key, "an SWR is 1 or more");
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
             "v_max_v, i_max_a, swr_max, c1_dial, c2_dial, l_dial, line, line_z0_ohm, line_vf, "
             "line_loss)");
      }
    }
    if (profile.lUh && profile.lTapsUh)
      fail("l_taps_uh", "a profile gives l_uh or l_taps_uh, not both");
    if (profile.lDial && profile.lTapsUh)
      fail("l_dial", "a tapped coil has no turns counter: its tap number is given");
    return profile;
  }

 private:
  std::string path_;
};

}  // namespace

circuit::Dial DialCalibration::over(const circuit::Range& range) const {
  return table.empty() ? circuit::linearDial(atMin, atMax, range) : circuit::Dial{table};
}

TunerProfile readTunerProfile(const std::string& path) {
  return ProfileReader(path).read();
}

}  // namespace peldor::cli
