// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of cells printed in aligned columns: the first column to the left, the others to the
// right, so that numbers line up on their last digit; a column of impedances under its heading
// lines up on the j too; a last column of words (a note) to the left, as text reads. A long table
// is measured row by row (TableMeasure), and then written row by row in the layout the measure
// gives, without holding its rows.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace peldor::output {

// The characters of UTF-8 text, as a terminal gives them a column each ("µH" is two).
std::size_t displayWidth(const std::string& text);

// What the last column holds: numbers, right-aligned as every column after the first, or words,
// left-aligned.
enum class LastColumn { Numbers, Words };

// Where every row's cells go: each column's width, and for a column of impedances the width
// their imaginary parts are padded to.
class TableLayout {
 public:
  TableLayout() = default;
  // The layout of this one's columns in the order `which` gives, a column as often as named:
  // one set of columns laid out once, repeated across a row. Its last column holds numbers.
  TableLayout picked(const std::vector<std::size_t>& which) const;
  // The display width of a row whose every cell is as wide as its column.
  std::size_t width() const;
  // Each line starts with indent spaces; columns are separated by at least `gap` spaces.
  void appendRow(std::string& out, const std::vector<std::string>& cells,
                 std::size_t indent = 0) const;
  // The heading row: its cells are never padded as impedances.
  void appendHeading(std::string& out, const std::vector<std::string>& cells,
                     std::size_t indent = 0) const;

 private:
  friend class TableMeasure;
  void append(std::string& out, const std::vector<std::string>& cells, std::size_t indent,
              bool padImaginary) const;

  std::vector<std::size_t> widths_;
  std::vector<std::size_t> imaginaryWidths_;  // 0: not a column of impedances
  std::size_t gap_ = 3;
  LastColumn last_ = LastColumn::Numbers;
};

// The widths of a heading and rows, taken one row at a time; measures of parts of the rows
// merge into the measure of all of them.
class TableMeasure {
 public:
  void addRow(const std::vector<std::string>& cells);
  void merge(const TableMeasure& other);
  // Columns `gap` spaces apart at the least.
  TableLayout layout(const std::vector<std::string>& heading, std::size_t gap = 3,
                     LastColumn last = LastColumn::Numbers) const;

 private:
  struct Column {
    std::size_t widest = 0;           // display width of its widest cell
    std::size_t impedances = 0;       // cells that hold " + j" or " - j"
    std::size_t widestImaginary = 0;  // bytes from the " + j" to the cell's end
    long long widestReal = 0;         // display width less those bytes
  };
  std::size_t rows_ = 0;
  std::vector<Column> columns_;
};

class AlignedTable {
 public:
  void addRow(std::vector<std::string> cells);
  void write(std::ostream& out, std::size_t indent = 0, std::size_t gap = 3) const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace peldor::output
