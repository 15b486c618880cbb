// SPDX-License-Identifier: GPL-3.0-or-later
// --json and --csv: how a command writes its result (a table when neither is given); --wide: a
// table with every column and its lines whole, in place of one kept to 80 columns.
#pragma once

#include <CLI/CLI.hpp>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "circuit/types.h"
#include "output/record.h"
#include "output/table_columns.h"

namespace peldor::cli {

// --wide alone, for a command with writers of its own.
void addWideFlag(CLI::App& app, bool& wide);

struct OutputOptions {
  bool json = false;
  bool csv = false;
  bool wide = false;

  // csvRows says what follows the CSV header, e.g. "one row per frequency".
  void add(CLI::App& app, const std::string& csvRows);
  // One result: the record for JSON and CSV, the analysis and lead lines for the table.
  void write(std::ostream& out, const output::Record& record, const circuit::Analysis& analysis,
             const std::vector<std::string>& leadLines = {}) const;
  output::TableColumns columns() const { return output::tableColumns(wide); }
};

}  // namespace peldor::cli
