// SPDX-License-Identifier: GPL-3.0-or-later
// Expected screens for the program's scenarios: a blank 25 x 80 screen onto which tests put the
// texts they expect at their rows and columns, and the tuning screen as drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace peldor::testing {

class ExpectedScreen {
 public:
  // Puts UTF-8 text from the row and column on; text past column 80 is cut off.
  ExpectedScreen& put(int row, int column, std::string_view utf8);
  // Puts each row of the block from the row on, all from the column.
  ExpectedScreen& put(int row, int column, const std::vector<std::string>& block);
  // The 25 rows as UTF-8, trailing blanks removed, as screenRows gives them.
  std::vector<std::string> rows() const;

 private:
  static constexpr std::size_t rowCount = 25, columnCount = 80;
  // Row by row; a nested array of strings this large crashes clang 14 when value-initialised.
  std::vector<std::string> cells_ = std::vector<std::string>(rowCount * columnCount);
};

// The title box on its own, as the run shows it while it waits for a key.
std::vector<std::string> titleScreen();

// The printed value fields of the tuning screen, each as it stands on the screen.
struct TuningFields {
  std::string inductance, coilQ, loadR, loadX, frequency, c1, c2, swr, rin, xin;
};

// The tuning screen with its panel, key help and the fields printed at their places.
ExpectedScreen tuningScreen(const TuningFields& fields);

}  // namespace peldor::testing
