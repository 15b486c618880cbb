// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/table_columns.h"

#include "output/aligned_table.h"

namespace peldor::output {

namespace {

constexpr const char* kFoldIndent = "  ";

void fold(const std::string& line, std::vector<std::string>& out) {
  std::string current;
  std::size_t width = 0;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    const std::size_t wordWidth = displayWidth(word);
    const bool fresh = current.empty() || current == kFoldIndent;
    if (!fresh && width + 1 + wordWidth > kGlanceWidth) {
      out.push_back(current);
      current = kFoldIndent;
      width = current.size();
    } else if (!fresh) {
      current += ' ';
      ++width;
    }
    current += word;
    width += wordWidth;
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
