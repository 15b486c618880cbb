// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/table_columns.h"

#include <string_view>

#include "output/aligned_table.h"

namespace peldor::output {

namespace {

constexpr std::string_view kFoldIndent = "  ";
// A fold goes back to the last ", " or "; " when that carries no more than this many columns to
// the next line, so that "Z0 50 ohm" and the like stay together.
constexpr std::size_t kCarriedAtMost = 24;

// The text after the line's last ", " or "; ", when it is short enough to carry to the next line.
std::size_t carryFrom(const std::string& line, std::size_t wordWidth) {
  const std::size_t comma = line.rfind(", ");
  const std::size_t semicolon = line.rfind("; ");
  std::size_t cut = std::string::npos;
  if (comma != std::string::npos) cut = comma;
  if (semicolon != std::string::npos && (cut == std::string::npos || semicolon > cut))
    cut = semicolon;
  if (cut == std::string::npos || cut < kFoldIndent.size()) return std::string::npos;
  const std::size_t carried = displayWidth(line.substr(cut + 2));
  if (carried > kCarriedAtMost || kFoldIndent.size() + carried + 1 + wordWidth > kGlanceWidth)
    return std::string::npos;
  return cut + 2;
}

void fold(const std::string& line, std::vector<std::string>& out) {
  std::string current;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    const std::size_t wordWidth = displayWidth(word);
    bool fresh = current.empty() || current == kFoldIndent;
    if (!fresh && displayWidth(current) + 1 + wordWidth > kGlanceWidth) {
      std::string next(kFoldIndent);
      const std::size_t carry = carryFrom(current, wordWidth);
      if (carry != std::string::npos) {
        next += current.substr(carry);
        current.resize(carry - 1);
      }
      out.push_back(current);
      current = next;
      fresh = current == kFoldIndent;
    }
    if (!fresh) current += ' ';
    current += word;
    start = end + 1;
  }
  out.push_back(current);
}

}  // namespace

std::size_t columnGap(TableColumns columns) {
  return columns == TableColumns::All ? 3 : 2;
}

std::vector<std::string> fittedLines(const std::vector<std::string>& lines, TableColumns columns) {
  if (columns == TableColumns::All) return lines;
  std::vector<std::string> fitted;
  for (const std::string& line : lines) {
    if (displayWidth(line) <= kGlanceWidth)
      fitted.push_back(line);
    else
      fold(line, fitted);
  }
  return fitted;
}

}  // namespace peldor::output
