// SPDX-License-Identifier: GPL-3.0-or-later
// A batch file: many networks (or loads and tuners) in one run, one a line, as CSV with a header
// that names its columns after the command's options (frequency_mhz, c1_pf, load_r_ohm, ...).
// A column the file does not have takes the value of its option on the command line, or the
// option's default. Every value is checked as its option's would be; an error names the file and
// the line. The file is read whole before any work, so that an error leaves the output empty.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace peldor::cli {

enum class BatchValue {
  Positive,    // above zero, in the working range
  Quality,     // above zero, or inf
  Swr,         // 1 or more, in the working range
  Resistance,  // zero or above
  Reactance,   // any sign
  Optional,    // Positive, or a blank cell, which takes the column's fallback
};

struct BatchColumn {
  std::string_view name;
  BatchValue kind;
  std::optional<double> fallback;  // none: the file must have the column
  std::string_view option;         // that gives the fallback, for the message when it has none
};

// The values of each line, in the order of `columns`, a row of columns.size() numbers per line.
struct BatchTable {
  std::size_t width = 0;
  std::vector<double> values;
  std::vector<int> lines;  // the file's line of each row, for messages

  std::size_t rows() const { return width == 0 ? 0 : values.size() / width; }
  std::span<const double> row(std::size_t i) const {
    return std::span<const double>(values).subspan(i * width, width);
  }
};

// `path` "-" reads standard input. Throws UsageError.
BatchTable readBatch(const std::string& path, std::span<const BatchColumn> columns);

// A row's own fault, found after reading: the UsageError "file:line: problem".
[[noreturn]] void failBatchLine(const std::string& path, int line, const std::string& problem);

}  // namespace peldor::cli
