// SPDX-License-Identifier: GPL-3.0-or-later
// How much a many-row table shows. At a glance (the default) it keeps to 80 columns: the
// columns a ham reads to set the tuner and judge the match, two spaces apart, and the lines
// above it folded at spaces. All (--wide) gives every column three spaces apart and every line
// whole, the table as scripts have long read it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace peldor::output {

enum class TableColumns { AtAGlance, All };

constexpr TableColumns tableColumns(bool wide) {
  return wide ? TableColumns::All : TableColumns::AtAGlance;
}

// The width a table at a glance keeps to, in display columns.
constexpr std::size_t kGlanceWidth = 80;

// The spaces between columns.
std::size_t columnGap(TableColumns columns);

// Lines folded at spaces to kGlanceWidth at a glance, each fold indented two spaces; a word
// longer than the width (a long path) stays whole. All: the lines as they are.
std::vector<std::string> fittedLines(const std::vector<std::string>& lines, TableColumns columns);

}  // namespace peldor::output
