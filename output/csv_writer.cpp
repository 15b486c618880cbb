// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV writer (RFC 4180 quoting for the text cells that need it).
#include "output/csv_writer.h"

#include <cmath>

#include "output/number_text.h"

namespace peldor::output {

namespace {

void appendCell(std::string& out, const FieldValue& value) {
  if (value.kind == FieldValue::Kind::Number) {
    if (std::isfinite(value.number)) appendShortest(out, value.number);
    return;
  }
  if (value.kind == FieldValue::Kind::Numbers) {
    for (std::size_t i = 0; i < value.numbers.size(); ++i) {
      if (i > 0) out += ';';
      appendCell(out, FieldValue(value.numbers[i]));
    }
    return;
  }
  if (value.kind == FieldValue::Kind::Flag) {
    out += value.flag ? "true" : "false";
    return;
  }
  const std::string& text = value.text;
  if (text.find_first_of(",\"\n\r") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

void appendCsvHeader(std::string& out, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) out += ',';
    out += record[i].columnName();
  }
  out += '\n';
}

void appendCsvRow(std::string& out, const Record& record) {
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) out += ',';
    appendCell(out, record[i].value);
  }
  out += '\n';
}

void writeCsv(std::ostream& out, std::span<const Record> records) {
  if (records.empty()) return;
  std::string text;
  appendCsvHeader(text, records.front());
  for (const Record& record : records) appendCsvRow(text, record);
  out << text;
}

}  // namespace peldor::output
