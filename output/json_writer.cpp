// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON writer: nested objects open and close as the fields' paths change.
#include "output/json_writer.h"

#include <cmath>
#include <string>

#include "output/number_text.h"

namespace peldor::output {

namespace {

void appendValue(std::string& out, const FieldValue& value) {
  switch (value.kind) {
    case FieldValue::Kind::Number:
      if (std::isfinite(value.number))
        appendShortest(out, value.number);
      else
        out += "null";
      return;
    case FieldValue::Kind::Flag:
      out += value.flag ? "true" : "false";
      return;
    case FieldValue::Kind::Text:
      appendJsonString(out, value.text);
      return;
    case FieldValue::Kind::Numbers:
      out += '[';
      for (std::size_t i = 0; i < value.numbers.size(); ++i) {
        if (i > 0) out += ", ";
        appendValue(out, FieldValue(value.numbers[i]));
      }
      out += ']';
      return;
  }
}

void indent(std::string& out, std::size_t level) {
  out.append(2 * level, ' ');
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += "0123456789abcdef"[(c >> 4) & 0xf];
      out += "0123456789abcdef"[c & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

namespace {

// The object's text: indented at `base` with a field per line, or all on one line (JSON Lines).
void appendObject(std::string& out, const Record& record, std::size_t base, bool oneLine) {
  const auto lineBreak = [&](bool comma, std::size_t level) {
    if (comma) out += ',';
    if (oneLine) return;
    out += '\n';
    indent(out, level);
  };
  out += '{';
  std::array<std::string_view, 3> open{};  // the objects open below the top level
  std::size_t openDepth = 0;
  bool first = true;
  for (const Field& field : record) {
    const std::size_t depth = field.depth();
    std::size_t shared = 0;
    while (shared < openDepth && shared + 1 < depth && open[shared] == field.path[shared]) ++shared;
    for (; openDepth > shared; --openDepth) {
      lineBreak(false, base + openDepth);
      out += '}';
    }
    for (; openDepth + 1 < depth; ++openDepth) {
      lineBreak(!first, base + openDepth + 1);
      appendJsonString(out, field.path[openDepth]);
      out += oneLine ? ":{" : ": {";
      open[openDepth] = field.path[openDepth];
      first = true;
    }
    lineBreak(!first, base + depth);
    appendJsonString(out, field.path[depth - 1]);
    out += oneLine ? ":" : ": ";
    appendValue(out, field.value);
    first = false;
  }
  for (; openDepth > 0; --openDepth) {
    lineBreak(false, base + openDepth);
    out += '}';
  }
  lineBreak(false, base);
  out += '}';
}

}  // namespace

void appendJsonObject(std::string& out, const Record& record, std::size_t base) {
  appendObject(out, record, base, false);
}

void appendJsonMembers(std::string& out, const Record& record) {
  std::string object;
  appendObject(object, record, 0, false);
  // "{" and "\n}" aside, the members as they stand inside the top-level object.
  out += ',';
  out.append(object, 1, object.size() - 3);
}

void appendJsonLine(std::string& out, const Record& record) {
  appendObject(out, record, 0, true);
  out += '\n';
}

void writeJsonObject(std::ostream& out, const Record& record, std::size_t base) {
  std::string text;
  appendJsonObject(text, record, base);
  out << text;
}

void writeJson(std::ostream& out, const Record& record) {
  writeJsonObject(out, record, 0);
  out << "\n";
}

void writeJsonArray(std::ostream& out, std::span<const Record> records, std::size_t level) {
  std::string text = "[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    text += i == 0 ? "\n" : ",\n";
    indent(text, level + 1);
    appendJsonObject(text, records[i], level + 1);
  }
  if (!records.empty()) {
    text += '\n';
    indent(text, level);
  }
  text += ']';
  out << text;
}

void writeJson(std::ostream& out, std::span<const Record> records) {
  writeJsonArray(out, records, 0);
  out << "\n";
}

}  // namespace peldor::output
