// SPDX-License-Identifier: GPL-3.0-or-later
// TerminalDisplay: rendering into one buffer, one write per image, and the small-terminal notice.
#include "platform/terminal/terminal_display.h"

#include <algorithm>
#include <vector>

namespace peldor {

// The cells, cursor position and cursor shape are stored before the size check, so an image that
// arrives while the notice is up is not lost: resize() draws it from image_ once the terminal is
// large enough.
void TerminalDisplay::show(const ScreenImage& image, RowSet changed) {
  // Only the rows that changed are kept anew.
  for (int row = 1; row <= kRows; ++row) {
    if (!changed.has(row)) continue;
    std::copy_n(&image.at(row, 1), kColumns, &image_.at(row, 1));
  }
  image_.cursorRow = image.cursorRow;
  image_.cursorColumn = image.cursorColumn;
  image_.cursorShape = image.cursorShape;
  if (tooSmall()) return;
  buffer_.clear();
  renderer_.render(image_, changed, buffer_);
  if (!buffer_.empty()) out_.write(buffer_);
}

void TerminalDisplay::takeOver(int rows, int columns, int cursorRow, int cursorColumn) {
  rows_ = rows;
  columns_ = columns;
  // Counts the rows to save: a cursor at row 10, column 1 gives 9, at column 5 it gives 10. From
  // the bottom row, each newline then scrolls one of them off the top.
  int used = std::clamp(cursorColumn > 1 ? cursorRow : cursorRow - 1, 0, rows);
  if (used > 0) out_.write("\x1b[" + std::to_string(rows) + "H" + std::string(used, '\n'));
  resize(rows, columns);
}

void TerminalDisplay::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  if (tooSmall()) {
    showNotice();
    return;
  }
  noticeRows_ = 0;
  renderer_.resize(rows, columns);
  show(image_, RowSet::all());
}

void TerminalDisplay::redraw() {
  resize(rows_, columns_);
}

void TerminalDisplay::bell() {
  out_.write("\a");
}

void TerminalDisplay::showNotice() {
  // The notice is cut to the terminal's width, one column short of it, so that no line wraps.
  const std::vector<std::string> lines = {
      "PELDOR needs a terminal of at least 80 columns and 24 rows;",
      "this one has " + std::to_string(columns_) + " columns and " + std::to_string(rows_) +
          " rows.",
      "Make the window larger: the screen comes back at once.",
      "Until then every key but Esc is ignored; Esc ends PELDOR."};
  std::size_t width = columns_ > 1 ? static_cast<std::size_t>(columns_ - 1) : 0;
  noticeRows_ = std::min(static_cast<int>(lines.size()), rows_ - 1 > 0 ? rows_ - 1 : 0);
  std::string bytes = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
  for (int i = 0; i < noticeRows_; ++i) {
    std::size_t cut = std::min(width, lines[static_cast<std::size_t>(i)].size());
    bytes += lines[static_cast<std::size_t>(i)].substr(0, cut) + "\r\n";
  }
  out_.write(bytes);
  renderer_.invalidate();
}

std::string TerminalDisplay::leaveBelow() const {
  int area = tooSmall() ? noticeRows_ : renderer_.shownRows();
  // A 3-line notice on 10 rows puts the cursor on row 4.
  if (area < rows_) return "\x1b[" + std::to_string(area + 1) + "H";
  return "\x1b[" + std::to_string(rows_) + "H\n";
}

}  // namespace peldor
