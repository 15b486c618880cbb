// SPDX-License-Identifier: GPL-3.0-or-later
// Records as CSV: one header line of column names, then one row per record; numbers in their
// shortest round-trip form, an empty cell where a number has no finite value.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "output/record.h"

namespace peldor::output {

// The header comes from the first record; every record has the same fields.
void writeCsv(std::ostream& out, std::span<const Record> records);

// The header line of the record's columns, and a record's row, each with its line end.
void appendCsvHeader(std::string& out, const Record& record);
void appendCsvRow(std::string& out, const Record& record);

}  // namespace peldor::output
