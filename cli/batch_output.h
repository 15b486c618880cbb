// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a batch worked on every core, a chunk of rows at a time, each worker formatting
// its own; the results written in the order of the file's lines.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/batch_file.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/ordered_chunks.h"
#include "output/record.h"

namespace peldor::cli {

// Row number `index`'s record as a CSV row (after the header, from the first record) or a JSON
// line.
inline void appendBatchRecord(std::string& out, const output::Record& record, std::size_t index,
                              bool json) {
  if (json) {
    output::appendJsonLine(out, record);
    return;
  }
  if (index == 0) output::appendCsvHeader(out, record);
  output::appendCsvRow(out, record);
}

// `result(out, row, index)` appends row number `index`'s result (a CSV row, after the header
// when index is 0, or a JSON line) to out; it must be safe to call from many threads at once.
template <typename Result>
void writeBatch(std::ostream& out, const BatchTable& table, const Result& result) {
  constexpr std::size_t kRowsPerChunk = 256;
  const std::size_t rows = table.rows();
  output::inOrderedChunks<std::string>((rows + kRowsPerChunk - 1) / kRowsPerChunk, 0,
                                       [&](std::size_t chunk) {
                                         std::string text;
                                         const std::size_t last =
                                             std::min(rows, (chunk + 1) * kRowsPerChunk);
                                         for (std::size_t i = chunk * kRowsPerChunk; i < last; ++i)
                                           result(text, table.row(i), i);
                                         return text;
                                       },
                                       [&](std::string&& text) { out << text; });
}

}  // namespace peldor::cli
