// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone version 1 one-port reader.
//
// Debian packages no C++ library that reads Touchstone files (its one RF toolkit, scikit-rf, is
// Python), so the reader is our own. Rules: `!` starts a comment anywhere on a line; the option
// line `# <unit> <parameter> <format> R <n>` comes before the data, each field optional, in any
// order, in any case, defaults GHz S MA R 50, and only the first option line counts; one data
// line per load, three numbers, the loads in the file's order (several may share a frequency: a
// sweep asks for rising frequencies itself). Z and Y data of version 1
// are normalised to R. Each line is checked and collected first; the values are turned into
// impedances as each line is taken, so that an error still names its line.
#include "loads/touchstone.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "circuit/portable_math.h"
#include "loads/load_file_error.h"
#include "loads/phasor.h"
#include "loads/text_lines.h"
#include "loads/unit_warnings.h"
#include "loads/working_range.h"

namespace peldor::loads {

namespace {

// A magnitude in decibels, 10^(dB / 20), is e^(dB ln 10 / 20) by the searches' exponential: the C
// libraries' pow rounds the last bit differently natively and in the page.
constexpr double kNepersPerDecibel = std::numbers::ln10 / 20;

enum class Parameter { S, Y, Z };
enum class Format { RI, MA, DB };

struct Options {
  double mhzPerUnit = 1e3;  // GHz
  Parameter parameter = Parameter::S;
  Format format = Format::MA;
  double referenceOhm = 50.0;
};

std::string upper(std::string_view token) {
  std::string text(token);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::optional<double> unitInMhz(const std::string& token) {
  if (token == "HZ") return 1e-6;
  if (token == "KHZ") return 1e-3;
  if (token == "MHZ") return 1.0;
  if (token == "GHZ") return 1e3;
  return std::nullopt;
}

std::optional<Parameter> parameterOf(const std::string& token) {
  if (token == "S") return Parameter::S;
  if (token == "Y") return Parameter::Y;
  if (token == "Z") return Parameter::Z;
  return std::nullopt;
}

std::optional<Format> formatOf(const std::string& token) {
  if (token == "RI") return Format::RI;
  if (token == "MA") return Format::MA;
  if (token == "DB") return Format::DB;
  return std::nullopt;
}

class OptionLineParser {
 public:
  OptionLineParser(const std::string& file, int line) : file_(file), line_(line) {}

  Options parse(std::string_view fields) {
    const std::vector<std::string_view> tokens = splitOnWhitespace(fields);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::string token = upper(tokens[i]);
      if (const auto unit = unitInMhz(token)) {
        once(unitSeen_, "frequency unit", tokens[i]);
        options_.mhzPerUnit = *unit;
      } else if (const auto parameter = parameterOf(token)) {
        once(parameterSeen_, "parameter", tokens[i]);
        options_.parameter = *parameter;
      } else if (const auto format = formatOf(token)) {
        once(formatSeen_, "format", tokens[i]);
        options_.format = *format;
      } else if (token == "R") {
        once(referenceSeen_, "reference resistance", tokens[i]);
        if (i + 1 == tokens.size()) fail("`R` needs the reference resistance after it");
        options_.referenceOhm = reference(tokens[++i]);
      } else if (token == "G" || token == "H") {
        fail(quoted(tokens[i]) +
             " parameters belong to two-ports; a one-port file holds S, Y or Z");
      } else {
        fail("unknown option " + quoted(tokens[i]) +
             " (units Hz kHz MHz GHz, parameters S Y Z, formats RI MA DB, R and a resistance)");
      }
    }
    return options_;
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const {
    throw LoadFileError(file_, line_, "option line: " + problem);
  }

  void once(bool& seen, const char* field, std::string_view token) const {
    if (seen)
      fail(std::string("the ") + field + " is given twice, the second time as " + quoted(token));
    seen = true;
  }

  double reference(std::string_view token) const {
    const auto value = parseNumber(token);
    if (!value) fail("reference resistance " + quoted(token) + " is not a number");
    if (*value <= 0.0) fail("reference resistance " + quoted(token) + " is not positive");
    return *value;
  }

  const std::string& file_;
  int line_;
  Options options_;
  bool unitSeen_ = false;
  bool parameterSeen_ = false;
  bool formatSeen_ = false;
  bool referenceSeen_ = false;
};

class DataReader {
 public:
  explicit DataReader(const std::string& file) : file_(file) {}

  void option(const TextLine& line, std::string_view fields) {
    if (optionsSeen_) return;  // only the first option line counts
    if (!loads_.empty()) fail(line, "the option line must come before the data");
    options_ = OptionLineParser(file_, line.number).parse(fields);
    optionsSeen_ = true;
  }

  void data(const TextLine& line, std::string_view content) {
    splitOnWhitespace(content, tokens_);
    const std::vector<std::string_view>& tokens = tokens_;
    double numbers[3] = {};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const auto value = parseNumber(tokens[i]);
      if (!value) fail(line, quoted(tokens[i]) + " is not a number");
      if (i < 3) numbers[i] = *value;
    }
    if (tokens.size() != 3) {
      fail(line, "a data line holds 3 numbers (frequency and two values), this one " +
                     std::to_string(tokens.size()) +
                     (tokens.size() > 3 ? " (only one-port files are read)" : ""));
    }
    if (numbers[0] <= 0.0) fail(line, "frequency " + quoted(tokens[0]) + " is not positive");
    const double frequencyMhz = numbers[0] * options_.mhzPerUnit;
    if (!inWorkingRange(frequencyMhz)) {
      fail(line, "frequency " + quoted(tokens[0]) + " is outside the range that works, " +
                     kWorkingRangeText + " MHz");
    }
    loads_.push_back({frequencyMhz, impedance(line, numbers[1], numbers[2]), line.number});
  }

  LoadList finish() {
    if (loads_.empty()) {
      throw LoadFileError(file_, 0, "holds no data lines (a frequency and two values per line)");
    }
    return std::move(loads_);
  }

  bool optionLineSeen() const { return optionsSeen_; }

 private:
  [[noreturn]] void fail(const TextLine& line, const std::string& problem) const {
    throw LoadFileError(file_, line.number, problem);
  }

  std::complex<double> value(double a, double b) const {
    switch (options_.format) {
      case Format::RI:
        return {a, b};
      case Format::MA:
        return a * unitPhasor(b);
      case Format::DB:
        return circuit::portableExp(a * kNepersPerDecibel) * unitPhasor(b);
    }
    return {};
  }

  std::complex<double> impedance(const TextLine& line, double a, double b) const {
    const std::complex<double> v = value(a, b);
    const double r = options_.referenceOhm;
    std::complex<double> z;
    switch (options_.parameter) {
      case Parameter::S:
        if (v == 1.0) fail(line, "a reflection coefficient of 1 is an open circuit, no impedance");
        z = r * (1.0 + v) / (1.0 - v);
        break;
      case Parameter::Z:
        z = r * v;
        break;
      case Parameter::Y:
        if (v == 0.0) fail(line, "an admittance of 0 is an open circuit, no impedance");
        z = r / v;
        break;
    }
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
      fail(line, "the values give no finite impedance");
    }
    if (!inWorkingSize(z.real()) || !inWorkingSize(z.imag())) {
      fail(line, std::string("the impedance is outside the range that works, ") +
                     kWorkingRangeText + " ohm");
    }
    // A measurement a little outside the chart (|S| over 1) is an error of the calibration, not a
    // load a tuner can be set for.
    if (z.real() < 0) {
      fail(line, "the impedance has a negative resistance (" + std::to_string(z.real()) +
                     " ohm): not a passive load");
    }
    return z;
  }

  const std::string& file_;
  Options options_;
  bool optionsSeen_ = false;
  LoadList loads_;
  std::vector<std::string_view> tokens_;  // of the line being read
};

}  // namespace

LoadList readTouchstone(std::string_view text, const std::string& file,
                        std::vector<std::string>* warnings) {
  TextLines lines(text, file);
  return readTouchstone(lines, file, warnings);
}

LoadList readTouchstone(LineSource& lines, const std::string& file,
                        std::vector<std::string>* warnings) {
  DataReader reader(file);
  while (const std::optional<TextLine> next = lines.next()) {
    const TextLine& line = *next;
    const std::string_view content = trim(line.text.substr(0, line.text.find('!')));
    if (content.empty()) continue;
    if (content.front() == '#') {
      reader.option(line, content.substr(1));
    } else if (content.front() == '[') {
      throw LoadFileError(file, line.number,
                          quoted(content.substr(0, content.find(']') + 1)) +
                              " is a Touchstone version 2 keyword; version 1 files are read");
    } else {
      reader.data(line, content);
    }
  }
  const bool optionLine = reader.optionLineSeen();
  LoadList loads = reader.finish();
  if (warnings != nullptr && !optionLine) {
    if (std::optional<std::string> warning = touchstoneUnitWarning(file, loads))
      warnings->push_back(std::move(*warning));
  }
  return loads;
}

}  // namespace peldor::loads
