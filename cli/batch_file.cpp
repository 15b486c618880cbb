// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a batch file: the header maps the file's columns onto the command's, then each line
// is split on commas and each value checked.
#include "cli/batch_file.h"

#include <algorithm>
#include <cmath>

#include "cli/usage_error.h"
#include "loads/load_file_error.h"
#include "loads/text_lines.h"
#include "loads/working_range.h"

namespace peldor::cli {

namespace {

bool isInfinityWord(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower == "inf" || lower == "infinity";
}

// The value of `text` for a column of `kind`, or what is wrong with it.
std::optional<double> valueOf(std::string_view text, BatchValue kind, std::string& problem) {
  if (kind == BatchValue::Quality && isInfinityWord(text)) return INFINITY;
  const std::optional<double> value = loads::parseNumber(text);
  if (!value) {
    problem = "is not a number";
    return std::nullopt;
  }
  const bool positive = kind == BatchValue::Positive || kind == BatchValue::Optional ||
                        kind == BatchValue::Quality || kind == BatchValue::Swr;
  if (positive && *value <= 0) problem = "must be above zero";
  if (problem.empty() && kind == BatchValue::Swr && *value < 1) problem = "is under 1: not an SWR";
  if (kind == BatchValue::Resistance && *value < 0) problem = "is negative: not a passive load";
  if (problem.empty() &&
      (positive ? !loads::inWorkingRange(*value) : !loads::inWorkingSize(*value)))
    problem = std::string("is outside the range that works, ") + loads::kWorkingRangeText;
  if (!problem.empty()) return std::nullopt;
  return value;
}

std::string nameOf(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

class BatchReader {
 public:
  BatchReader(const std::string& name, std::span<const BatchColumn> columns)
      : name_(name), columns_(columns), fromFile_(columns.size(), kNone) {}

  [[noreturn]] void fail(int line, const std::string& problem) const {
    throw UsageError(loads::LoadFileError(name_, line, problem).what());
  }

  void header(const loads::TextLine& line) {
    const std::vector<std::string_view> names = loads::splitOnCommas(line.text);
    fileWidth_ = names.size();
    for (std::size_t field = 0; field < names.size(); ++field) {
      const auto column = std::find_if(columns_.begin(), columns_.end(), [&](const BatchColumn& c) {
        return c.name == names[field];
      });
      if (column == columns_.end()) {
        std::string known;
        for (const BatchColumn& c : columns_)
          known += (known.empty() ? "" : ", ") + std::string(c.name);
        fail(line.number,
             "unknown column " + loads::quoted(names[field]) + " (the columns: " + known + ")");
      }
      const std::size_t index = static_cast<std::size_t>(column - columns_.begin());
      if (fromFile_[index] != kNone)
        fail(line.number, "column " + loads::quoted(names[field]) + " is given twice");
      fromFile_[index] = field;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (fromFile_[i] == kNone && !columns_[i].fallback) {
        fail(line.number, "no column " + std::string(columns_[i].name) + ", and no " +
                              std::string(columns_[i].option) + " to stand for it");
      }
    }
  }

  void row(const loads::TextLine& line, BatchTable& table) {
    const std::vector<std::string_view> fields = loads::splitOnCommas(line.text);
    if (fields.size() != fileWidth_) {
      fail(line.number, "a line holds " + std::to_string(fileWidth_) +
                            " fields, as the header, this one " + std::to_string(fields.size()));
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (fromFile_[i] == kNone) {
        table.values.push_back(*columns_[i].fallback);
        continue;
      }
      const std::string_view text = fields[fromFile_[i]];
      if (text.empty() && columns_[i].kind == BatchValue::Optional) {
        table.values.push_back(*columns_[i].fallback);
        continue;
      }
      std::string problem;
      const std::optional<double> value = valueOf(text, columns_[i].kind, problem);
      if (!value)
        fail(line.number,
             std::string(columns_[i].name) + " " + loads::quoted(text) + " " + problem);
      table.values.push_back(*value);
    }
    table.lines.push_back(line.number);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const std::string& name_;
  std::span<const BatchColumn> columns_;
  std::vector<std::size_t> fromFile_;  // each column's field in the file's lines, or kNone
  std::size_t fileWidth_ = 0;
};

}  // namespace

BatchTable readBatch(const std::string& path, std::span<const BatchColumn> columns) {
  const bool standardInput = path == "-";
  const std::string name = nameOf(path);
  BatchTable table;
  table.width = columns.size();
  try {
    loads::FileLines lines(standardInput ? "/dev/stdin" : path, name, "a batch file");
    BatchReader reader(name, columns);
    bool headed = false;
    while (const std::optional<loads::TextLine> line = lines.next()) {
      if (loads::trim(line->text).empty()) continue;
      if (!headed) {
        reader.header(*line);
        headed = true;
      } else {
        reader.row(*line, table);
      }
    }
    if (!headed) reader.fail(0, "holds no header line naming the columns");
  } catch (const loads::LoadFileError& error) {
    throw UsageError(error.what());
  }
  return table;
}

void failBatchLine(const std::string& path, int line, const std::string& problem) {
  throw UsageError(loads::LoadFileError(nameOf(path), line, problem).what());
}

}  // namespace peldor::cli
