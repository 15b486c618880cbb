// SPDX-License-Identifier: GPL-3.0-or-later
// Column widths in characters of UTF-8 text, so that units like "µH" align too.
#include "output/aligned_table.h"

#include <algorithm>

namespace peldor::output {

namespace {

// Where an impedance's " + j" or " - j" stands in a cell, or npos.
std::size_t imaginaryAt(const std::string& cell) {
  const std::size_t plus = cell.find(" + j");
  return plus != std::string::npos ? plus : cell.find(" - j");
}

// A column whose cells below its heading are all impedances R + jX gets its imaginary parts
// padded to one width, so that the column lines up on the j as well as on R's last digit.
void alignImaginaryParts(std::vector<std::vector<std::string>>& rows, std::size_t column) {
  if (rows.size() < 2) return;
  std::size_t widest = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (column >= rows[r].size()) return;
    const std::size_t at = imaginaryAt(rows[r][column]);
    if (at == std::string::npos) return;
    widest = std::max(widest, rows[r][column].size() - at);
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::string& cell = rows[r][column];
    cell += std::string(widest - (cell.size() - imaginaryAt(cell)), ' ');
  }
}

}  // namespace

std::size_t displayWidth(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }));
}

void AlignedTable::addRow(std::vector<std::string> cells) {
  rows_.push_back(std::move(cells));
}

void AlignedTable::write(std::ostream& out, std::size_t indent) const {
  std::vector<std::vector<std::string>> rows = rows_;
  std::size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  for (std::size_t column = 1; column < columns; ++column) alignImaginaryParts(rows, column);
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t i = 0; i < row.size(); ++i)
      widths[i] = std::max(widths[i], displayWidth(row[i]));
  }
  for (const auto& row : rows) {
    std::string line(indent, ' ');
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::string padding(widths[i] - displayWidth(row[i]), ' ');
      if (i == 0)
        line += row[i] + padding;
      else
        line += "   " + padding + row[i];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

}  // namespace peldor::output
