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
  // Appends the bytes that take the terminal from what it shows to the image.
  void render(const ScreenImage& image, std::string& out);
  // The rows of the image the terminal has room for: 25, or 24 on a terminal of 24 rows.
  int shownRows() const { return rows_ < kRows ? rows_ : kRows; }

 private:
  // The pen: the colours of the next character written; -1 when not one of the screen's.
  struct Pen {
    int foreground = -1;  // 0 to 15
    int background = -1;  // 0 to 7
    int blink = -1;       // 0 or 1
  };

  void clearTerminal(std::string& out);
  void scrollIfCheaper(const ScreenImage& image, std::string& out);
  void drawChangedCells(const ScreenImage& image, std::string& out);
  void rewriteGapIfCheaper(const ScreenImage& image, int row, int column, std::string& out);
  void moveTo(int row, int column, std::string& out);
  void setPen(const Cell& cell, std::string& out);
  void writeCell(const ScreenImage& image, int row, int column, std::string& out);
  void showCursor(const ScreenImage& image, std::string& out);
  bool penDraws(const Cell& cell) const;

  Cell& shown(int row, int column) { return shown_[(row - 1) * kColumns + (column - 1)]; }

  int rows_ = kRows;
  int columns_ = kColumns;
  bool mustClear_ = true;
  std::array<Cell, kRows * kColumns> shown_{};
  CursorSpot cursor_;
  Pen pen_;
  int cursorVisible_ = -1;  // -1 not known
  int cursorShape_ = -1;    // the DECSCUSR shape set last; -1 not known
};

}  // namespace peldor
