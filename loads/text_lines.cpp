// SPDX-License-Identifier: GPL-3.0-or-later
// Line splitting, tokens and numbers for the load-file readers.
#include "loads/text_lines.h"

#include <cmath>

#include "loads/load_file_error.h"
#include "loads/number_prefix.h"

namespace peldor::loads {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kQuotedLength = 40;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::vector<TextLine> splitLines(std::string_view text, const std::string& file) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(3);
  std::vector<TextLine> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLoadFileLine) {
      throw LoadFileError(
          file, number, "line is longer than " + std::to_string(kMaxLoadFileLine) + " characters");
    }
    lines.push_back({number, line});
  }
  return lines;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> splitOnWhitespace(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at])) ++at;
    if (at > start) tokens.push_back(text.substr(start, at - start));
  }
  return tokens;
}

std::vector<std::string_view> splitOnCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = text.find(',');
    fields.push_back(trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::optional<double> parseNumber(std::string_view token) {
  // A number takes no leading plus, which files do write ("+1.0E+00").
  if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+') {
    token.remove_prefix(1);
  }
  const std::optional<NumberPrefix> number = numberPrefix(token);
  if (!number || number->length != token.size() || !std::isfinite(number->value))
    return std::nullopt;
  return number->value;
}

std::string quoted(std::string_view token) {
  std::string shown = "`";
  for (std::size_t i = 0; i < token.size() && i < kQuotedLength; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (token.size() > kQuotedLength) shown += "...";
  return shown + "`";
}

}  // namespace peldor::loads
