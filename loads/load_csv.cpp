// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV load reader: three numbers a line, blank lines skipped, the loads in the file's order
// (several may share a frequency; a sweep asks for rising frequencies itself).
#include "loads/load_csv.h"

#include <array>

#include "loads/load_file_error.h"
#include "loads/text_lines.h"
#include "loads/unit_warnings.h"
#include "loads/working_range.h"

namespace peldor::loads {

namespace {

constexpr std::array<std::string_view, 3> kColumns = {"frequency_mhz", "r_ohm", "x_ohm"};

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool isHeader(const std::vector<std::string_view>& fields) {
  if (fields.size() != kColumns.size()) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!sameLetters(fields[i], kColumns[i])) return false;
  }
  return true;
}

}  // namespace

LoadList readLoadCsv(std::string_view text, const std::string& file,
                     std::vector<std::string>* warnings) {
  TextLines lines(text, file);
  return readLoadCsv(lines, file, warnings);
}

LoadList readLoadCsv(LineSource& lines, const std::string& file,
                     std::vector<std::string>* warnings) {
  LoadList loads;
  bool first = true;
  while (const std::optional<TextLine> next = lines.next()) {
    const TextLine& line = *next;
    if (trim(line.text).empty()) continue;
    const std::vector<std::string_view> fields = splitOnCommas(line.text);
    const bool header = first && isHeader(fields);
    first = false;
    if (header) continue;
    const auto fail = [&](const std::string& problem) {
      throw LoadFileError(file, line.number, problem);
    };
    if (fields.size() != kColumns.size()) {
      fail("a line holds 3 fields (frequency_mhz,r_ohm,x_ohm), this one " +
           std::to_string(fields.size()));
    }
    double numbers[3] = {};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const auto value = parseNumber(fields[i]);
      if (!value) fail(std::string(kColumns[i]) + " " + quoted(fields[i]) + " is not a number");
      numbers[i] = *value;
    }
    if (numbers[0] <= 0.0) fail("frequency_mhz " + quoted(fields[0]) + " is not positive");
    if (numbers[1] < 0.0) fail("r_ohm " + quoted(fields[1]) + " is negative: not a passive load");
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i == 0 ? !inWorkingRange(numbers[i]) : !inWorkingSize(numbers[i])) {
        fail(std::string(kColumns[i]) + " " + quoted(fields[i]) +
             " is outside the range that works, " + kWorkingRangeText);
      }
    }
    loads.push_back({numbers[0], {numbers[1], numbers[2]}, line.number});
  }
  if (loads.empty()) throw LoadFileError(file, 0, "holds no loads (frequency_mhz,r_ohm,x_ohm)");
  if (warnings != nullptr) {
    if (std::optional<std::string> warning = csvUnitWarning(file, loads))
      warnings->push_back(std::move(*warning));
  }
  return loads;
}

}  // namespace peldor::loads
