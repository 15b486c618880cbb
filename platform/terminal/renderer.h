// The renderer: keeps what the terminal shows (cells, cursor, colours, cursor shape) and turns a
// screen image into the fewest bytes that make the terminal show it. No I/O: bytes go to a string.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen_image.h"
#include "platform/terminal/cursor_moves.h"

namespace peldor {

class Renderer {
 public:
  // The terminal's size, at least 80 x 24. The next render clears the terminal and draws all.
  void resize(int rows, int columns);
  // Forgets what the terminal shows: the next render clears it and draws all.
  void invalidate();
  // Appends the bytes that take the terminal from what it shows to the image. Only the rows in
  // `changed` are looked at: the others are taken to be as the image shown last.
  void render(const ScreenImage& image, RowSet changed, std::string& out);
  // The same with every row looked at.
  void render(const ScreenImage& image, std::string& out) { render(image, RowSet::all(), out); }
  // The rows of the image the terminal has room for: 25, or 24 on a terminal of 24 rows.
  int shownRows() const { return rows_ < kRows ? rows_ : kRows; }

 private:
  // The pen: the colours of the next character written; -1 when not one of the screen's.
  struct Pen {
    int foreground = -1;  // 0 to 15
    int background = -1;  // 0 to 7
    int blink = -1;       // 0 or 1
  };
  // What the terminal is known to show, as a whole, so that two ways of drawing can be tried.
  struct Known {
    std::array<Cell, kRows * kColumns> cells{};
    CursorSpot cursor;
    Pen pen;
  };

  void clearTerminal(const ScreenImage& image, std::string& out);
  int compareRows(const ScreenImage& image);
  int commonBlank(const ScreenImage& image, Cell& blank) const;
  // How many cells of the changed rows become erasable blanks, whichever their colours.
  int erasableChanges(const ScreenImage& image) const;
  void drawUpdate(const ScreenImage& image, std::string& out);
  void eraseArea(const Cell& blank, std::string& out);
  void scrollIfCheaper(const ScreenImage& image, std::string& out);
  void drawChangedRows(const ScreenImage& image, std::string& out);
  void drawRow(const ScreenImage& image, int row, std::string& out);
  bool eraseRunIfCheaper(const ScreenImage& image, int row, int column, int& end, std::string& out);
  std::size_t stepBytes(const ScreenImage& image, int row, int from, int to) const;
  std::size_t gapBytes(const ScreenImage& image, int row, int from, int to) const;
  // Takes the cursor to the cell: by the cheapest move, or by writing the cells before it again.
  void reach(const ScreenImage& image, int row, int column, std::string& out);
  void moveTo(int row, int column, std::string& out);
  void setPen(const Cell& cell, std::string& out) {
    if (!penDraws(cell)) changePen(cell, out);
  }
  void changePen(const Cell& cell, std::string& out);
  void writeCell(const ScreenImage& image, int row, int column, std::string& out);
  void showCursor(const ScreenImage& image, std::string& out);
  static int foregroundOf(const Cell& cell) { return cell.foreground & 15; }
  static int blinkOf(const Cell& cell) { return (cell.foreground & 16) != 0 ? 1 : 0; }
  static int backgroundOf(const Cell& cell) { return cell.background & 7; }
  bool penDraws(const Cell& cell) const {
    return known_.pen.foreground == foregroundOf(cell) &&
           known_.pen.background == backgroundOf(cell) && known_.pen.blink == blinkOf(cell);
  }

  Cell& shown(int row, int column) { return known_.cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& shown(int row, int column) const {
    return known_.cells[(row - 1) * kColumns + (column - 1)];
  }

  int rows_ = kRows;
  int columns_ = kColumns;
  bool mustClear_ = true;
  Known known_;
  RowSet candidates_;                         // the rows that may differ from what is shown
  std::array<bool, kRows + 1> rowChanged_{};  // by row, 1 to 25: the image's row differs
  std::array<int, kRows + 1> firstChange_{};  // ... from this column
  std::array<int, kRows + 1> lastChange_{};   // ... to this one
  int cursorVisible_ = -1;                    // -1 not known
  int cursorShape_ = -1;                      // the DECSCUSR shape set last; -1 not known
};

}  // namespace peldor
