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

}  // namespace

std::size_t displayWidth(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }));
}

void TableMeasure::addRow(const std::vector<std::string>& cells) {
  ++rows_;
  if (columns_.size() < cells.size()) columns_.resize(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Column& column = columns_[i];
    const std::size_t width = displayWidth(cells[i]);
    column.widest = std::max(column.widest, width);
    const std::size_t at = imaginaryAt(cells[i]);
    if (at == std::string::npos) continue;
    const std::size_t imaginary = cells[i].size() - at;
    ++column.impedances;
    column.widestImaginary = std::max(column.widestImaginary, imaginary);
    column.widestReal = std::max(column.widestReal,
                                 static_cast<long long>(width) - static_cast<long long>(imaginary));
  }
}

void TableMeasure::merge(const TableMeasure& other) {
  rows_ += other.rows_;
  if (columns_.size() < other.columns_.size()) columns_.resize(other.columns_.size());
  for (std::size_t i = 0; i < other.columns_.size(); ++i) {
    Column& column = columns_[i];
    const Column& theirs = other.columns_[i];
    column.widest = std::max(column.widest, theirs.widest);
    column.impedances += theirs.impedances;
    column.widestImaginary = std::max(column.widestImaginary, theirs.widestImaginary);
    column.widestReal = std::max(column.widestReal, theirs.widestReal);
  }
}

TableLayout TableMeasure::layout(const std::vector<std::string>& heading, std::size_t gap,
                                 LastColumn last) const {
  TableLayout layout;
  layout.gap_ = gap;
  layout.last_ = last;
  const std::size_t count = std::max(columns_.size(), heading.size());
  layout.widths_.assign(count, 0);
  layout.imaginaryWidths_.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (i < heading.size()) layout.widths_[i] = displayWidth(heading[i]);
    if (i >= columns_.size()) continue;
    const Column& column = columns_[i];
    // The first column and a last column of words are read from the left; a column of
    // impedances only when every row below the heading has one there.
    const bool words = last == LastColumn::Words && i + 1 == count;
    if (i > 0 && !words && rows_ > 0 && column.impedances == rows_) {
      layout.imaginaryWidths_[i] = column.widestImaginary;
      const long long padded = column.widestReal + static_cast<long long>(column.widestImaginary);
      layout.widths_[i] = std::max(layout.widths_[i], static_cast<std::size_t>(padded));
    } else {
      layout.widths_[i] = std::max(layout.widths_[i], column.widest);
    }
  }
  return layout;
}

TableLayout TableLayout::picked(const std::vector<std::size_t>& which) const {
  TableLayout layout;
  layout.gap_ = gap_;
  for (const std::size_t column : which) {
    layout.widths_.push_back(widths_.at(column));
    layout.imaginaryWidths_.push_back(imaginaryWidths_.at(column));
  }
  return layout;
}

std::size_t TableLayout::width() const {
  std::size_t total = 0;
  for (const std::size_t width : widths_) total += width;
  return widths_.empty() ? 0 : total + gap_ * (widths_.size() - 1);
}

void TableLayout::appendRow(std::string& out, const std::vector<std::string>& cells,
                            std::size_t indent) const {
  append(out, cells, indent, true);
}

void TableLayout::appendHeading(std::string& out, const std::vector<std::string>& cells,
                                std::size_t indent) const {
  append(out, cells, indent, false);
}

void TableLayout::append(std::string& out, const std::vector<std::string>& cells,
                         std::size_t indent, bool padImaginary) const {
  const std::size_t start = out.size();
  out.append(indent, ' ');
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string& cell = cells[i];
    std::size_t width = displayWidth(cell);
    std::size_t imaginaryPadding = 0;
    if (padImaginary && imaginaryWidths_[i] > 0) {
      imaginaryPadding = imaginaryWidths_[i] - (cell.size() - imaginaryAt(cell));
      width += imaginaryPadding;
    }
    const std::size_t padding = widths_[i] - width;
    const bool words = last_ == LastColumn::Words && i + 1 == widths_.size();
    if (i == 0 || words) {
      if (i > 0) out.append(gap_, ' ');
      out += cell;
      out.append(imaginaryPadding + padding, ' ');
    } else {
      out.append(gap_ + padding, ' ');
      out += cell;
      out.append(imaginaryPadding, ' ');
    }
  }
  const std::size_t last = out.find_last_not_of(' ');
  out.resize(last == std::string::npos || last < start ? start : last + 1);
  out += '\n';
}

void AlignedTable::addRow(std::vector<std::string> cells) {
  rows_.push_back(std::move(cells));
}

void AlignedTable::write(std::ostream& out, std::size_t indent, std::size_t gap) const {
  if (rows_.empty()) return;
  TableMeasure measure;
  for (std::size_t r = 1; r < rows_.size(); ++r) measure.addRow(rows_[r]);
  const TableLayout layout = measure.layout(rows_.front(), gap);
  std::string text;
  layout.appendHeading(text, rows_.front(), indent);
  for (std::size_t r = 1; r < rows_.size(); ++r) layout.appendRow(text, rows_[r], indent);
  out << text;
}

}  // namespace peldor::output
