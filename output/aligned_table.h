// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of cells printed in aligned columns: the first column to the left, the others to the
// right, so that numbers line up on their last digit; a column of impedances under its heading
// lines up on the j too.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace peldor::output {

// The characters of UTF-8 text, as a terminal gives them a column each ("µH" is two).
std::size_t displayWidth(const std::string& text);

class AlignedTable {
 public:
  void addRow(std::vector<std::string> cells);
  // Each line starts with indent spaces; columns are separated by at least three spaces.
  void write(std::ostream& out, std::size_t indent = 0) const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace peldor::output
