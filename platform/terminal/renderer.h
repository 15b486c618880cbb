// SPDX-License-Identifier: GPL-3.0-or-later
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
  // Whether the terminal's erases (and the rows its scrolling brings in) take the pen's
  // background, as terminfo's bce says; where they do not, blanks are written in their colours
  // instead. On by default. The next render clears the terminal and draws all.
  void setBackColourErase(bool erases) {
    backColourErase_ = erases;
    invalidate();
  }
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
    Pen() = default;
    Pen(int foregroundColour, int backgroundColour, int blinking)
        : foreground(foregroundColour),
          background(backgroundColour),
          blink(blinking),
          draws(foreground >= 0 && background >= 0 && blink >= 0
                    ? (foreground | blink << 4) | background << 8
                    : -1) {}
    int foreground = -1;  // 0 to 15
    int background = -1;  // 0 to 7
    int blink = -1;       // 0 or 1
    // The colours of the cells it draws as one number (see drawnBy); -1 when not all known.
    int draws = -1;
    bool operator==(const Pen&) const = default;
  };
  // What the terminal is known to show.
  struct Known {
    std::array<Cell, kRows * kColumns> cells{};
    CursorSpot cursor;
    Pen pen;
  };

  // The rows of the image that differ from what they are drawn over: each from its first
  // differing column to its last; a first column of 0 for a row that does not differ.
  struct Spans {
    std::array<int, kRows + 1> first{};  // by row, 1 to 25
    std::array<int, kRows + 1> last{};
  };
  // What each row is drawn over (its 80 cells): the rows shown, or those a scroll or an erase of
  // the area would leave. Only a pass that builds bytes changes what is shown; a pass that
  // counts them reads what the rows would be.
  using Bases = std::array<const Cell*, kRows + 1>;

  void clearTerminal(const ScreenImage& image, std::string& out);
  Bases shownBases() const;
  int compareRows(const ScreenImage& image, RowSet candidates, const Bases& bases, Spans& spans);
  int commonBlank(const ScreenImage& image, Cell& blank) const;
  // How many cells of the changed rows become erasable blanks, whichever their colours.
  int erasableChanges(const ScreenImage& image) const;
  void drawUpdate(const ScreenImage& image, std::string& out);
  // Draws over the rows shown (after a scroll, if one is cheaper) or over the area erased,
  // whichever is shorter; the rows shown on a tie.
  void drawCheaperWay(const ScreenImage& image, const Cell& blank, const Bases& drawnOver,
                      std::string& out);
  // The cursor and pen a row's drawing begins or ends with: with the row and what it is drawn
  // over, all that its bytes depend on.
  struct PenAndCursor {
    Pen pen;
    CursorSpot cursor;
    bool operator==(const PenAndCursor&) const = default;
  };
  // How each row of one way of drawing went, so that another way drawing a row over the same
  // cells from the same cursor and pen can take its bytes as counted.
  struct RowsDrawn {
    std::array<PenAndCursor, kRows + 1> before{};
    std::array<PenAndCursor, kRows + 1> after{};
    std::array<std::size_t, kRows + 1> bytes{};
  };
  PenAndCursor penAndCursor() const { return {known_.pen, known_.cursor}; }
  template <class Out>
  void eraseArea(const Cell& blank, Out& out);
  // By how many rows scrolling rows 1 to 24 up first makes the drawing shorter; 0 for none.
  int scrollShift(const ScreenImage& image) const;
  // Scrolls the terminal's rows 1 to 24 up, and returns the cell the rows scrolled in show.
  template <class Out>
  Cell scroll(const ScreenImage& image, int shift, Out& out);
  // Draws the rows that differ.
  template <class Out>
  void drawRows(const ScreenImage& image, const Spans& spans, const Bases& bases, Out& out);
  template <class Out>
  void drawRow(const ScreenImage& image, int row, int first, int last, const Cell* base, Out& out);
  // Writes the changed cells from `from` on that need no pen change, move or weighing of an
  // erase, up to `last`; returns the last column written (from - 1 for none). The pen draws the
  // cell at `from`.
  template <class Out>
  int writeDrawnRun(const ScreenImage& image, int row, int from, int last, const Cell* base,
                    int writeUntil, Out& out);
  // Writes the cells from `from` to before `to`, all of which the pen draws.
  template <class Out>
  void writeDrawnCells(const ScreenImage& image, int row, int from, int to, Out& out);
  template <class Out>
  bool eraseRunIfCheaper(const ScreenImage& image, int row, int column, const Cell* base, int& end,
                         Out& out);
  std::size_t stepBytes(const ScreenImage& image, int row, int from, int to) const;
  // The bytes of the image's cells from `from` to before `to` in the pen, if it draws them all
  // and they are no more than `limit`; more than `limit` otherwise.
  std::size_t gapBytes(const ScreenImage& image, int row, int from, int to,
                       std::size_t limit) const;
  // Takes the cursor to the cell: by the cheapest move, or by writing the cells before it again.
  template <class Out>
  void reach(const ScreenImage& image, int row, int column, Out& out);
  template <class Out>
  void moveTo(int row, int column, Out& out);
  template <class Out>
  void setPen(const Cell& cell, Out& out) {
    if (!penDraws(cell)) changePen(cell, out);
  }
  template <class Out>
  void changePen(const Cell& cell, Out& out);
  void showCursor(const ScreenImage& image, std::string& out);
  // A blank an erase can make on this terminal.
  bool erasable(const Cell& cell) const;
  static int foregroundOf(const Cell& cell) { return cell.foreground & 15; }
  static int blinkOf(const Cell& cell) { return (cell.foreground & 16) != 0 ? 1 : 0; }
  static int backgroundOf(const Cell& cell) { return cell.background & 7; }
  // A cell's colours as one number: its foreground with the blink bit, its background.
  static int drawnBy(const Cell& cell) { return static_cast<int>(cell.word() >> 8 & 0x071F); }
  bool penDraws(const Cell& cell) const { return known_.pen.draws == drawnBy(cell); }

  Cell& shown(int row, int column) { return known_.cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& shown(int row, int column) const {
    return known_.cells[(row - 1) * kColumns + (column - 1)];
  }

  int rows_ = kRows;
  int columns_ = kColumns;
  bool mustClear_ = true;
  bool backColourErase_ = true;
  Known known_;
  RowSet candidates_;       // the rows that may differ from what is shown
  Spans changes_;           // of the image's rows from what is shown
  int cursorVisible_ = -1;  // -1 not known
  int cursorShape_ = -1;    // the DECSCUSR shape set last; -1 not known
};

}  // namespace peldor
