// SPDX-License-Identifier: GPL-3.0-or-later
// Records as CSV: one header line of column names, then one row per record; numbers in their
// shortest round-trip form, an empty cell where a number has no finite value.
#pragma once

#include <ostream>
#include <span>

#include "output/record.h"

namespace peldor::output {

// The header comes from the first record; every record has the same fields.
void writeCsv(std::ostream& out, std::span<const Record> records);

}  // namespace peldor::output
