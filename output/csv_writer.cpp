// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV writer (RFC 4180 quoting for the text cells that need it).
#include "output/csv_writer.h"

#include <cmath>

#include "output/number_text.h"

namespace peldor::output {

namespace {

// Writes records as CSV: writeCsv sends the first record through writeLine for the column names,
// then every record for its values, with cellText turning each value into a cell. Text is quoted
// only when it holds a comma, a quote or a line break, and inner quotes are doubled, so a"b
// becomes "a""b".
std::string cellText(const FieldValue& value) {
  if (value.kind == FieldValue::Kind::Number)
    return std::isfinite(value.number) ? shortestText(value.number) : "";
  if (value.kind == FieldValue::Kind::Flag) return value.flag ? "true" : "false";
  const std::string& text = value.text;
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

template <typename CellOf>
void writeLine(std::ostream& out, const Record& record, CellOf cellOf) {
  for (std::size_t i = 0; i < record.size(); ++i) out << (i == 0 ? "" : ",") << cellOf(record[i]);
  out << "\n";
}

}  // namespace

void writeCsv(std::ostream& out, std::span<const Record> records) {
  // No records give no output at all, not even the header line.
  if (records.empty()) return;
  writeLine(out, records.front(), [](const Field& field) { return field.columnName(); });
  for (const Record& record : records)
    writeLine(out, record, [](const Field& field) { return cellText(field.value); });
}

}  // namespace peldor::output
