// SPDX-License-Identifier: GPL-3.0-or-later
// ncurses set up to show the PC screen as the Renderer does: the sixteen foreground and eight
// background colours as ANSI colours (bright ones as 90 to 97), blink as blink, code page 437
// glyphs as UTF-8; the blank of a cleared screen is light grey on black, as on the PC.
#include "bench/ncurses_reference.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "platform/cp437.h"

namespace peldor::bench {
namespace {

// The PC palette order (black, blue, green, cyan, red, magenta, brown, white) in ANSI's.
constexpr short kAnsiColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short pairOf(int foreground, int background) {
  return static_cast<short>(1 + (foreground & 15) * 8 + (background & 7));
}

}  // namespace

NcursesReference::NcursesReference() {
  // ncursesw writes UTF-8 only in a UTF-8 locale; the size comes from the environment, since
  // the output is a file.
  std::setlocale(LC_ALL, "C.UTF-8");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  out_ = std::tmpfile();
  in_ = std::fopen("/dev/null", "r");
  if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("no files for ncurses");
  screen_ = newterm("xterm-256color", out_, in_);
  if (screen_ == nullptr) throw std::runtime_error("ncurses knows no xterm-256color");
  set_term(screen_);
  nonl();
  start_color();
  // The terminal's own default colours are not the PC's: light grey on black is written out, as
  // the Renderer writes it, rather than taken for the terminal's default.
  use_default_colors();
  for (int foreground = 0; foreground < 16; ++foreground)
    for (int background = 0; background < 8; ++background)
      init_pair(pairOf(foreground, background),
                static_cast<short>(kAnsiColour[foreground & 7] + (foreground & 8)),
                kAnsiColour[background]);
  wbkgdset(stdscr, ' ' | COLOR_PAIR(pairOf(7, 0)));
  idlok(stdscr, TRUE);  // let it scroll and insert lines where that is cheaper
  scrollok(stdscr, FALSE);
  curs_set(0);
  leaveok(stdscr, TRUE);
  writtenBefore_ = written();
}

NcursesReference::~NcursesReference() {
  if (screen_ != nullptr) {
    endwin();
    delscreen(screen_);
  }
  if (out_ != nullptr) std::fclose(out_);
  if (in_ != nullptr) std::fclose(in_);
}

std::size_t NcursesReference::written() {
  std::fflush(out_);
  struct stat status {};
  if (fstat(fileno(out_), &status) != 0) throw std::runtime_error("ncurses output lost");
  return static_cast<std::size_t>(status.st_size);
}

std::size_t NcursesReference::render(const ScreenImage& image) {
  set_term(screen_);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = image.at(row, column);
      if (drawn_ && cell == last_.at(row, column)) continue;
      const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.glyph)), 0};
      const attr_t attributes = (cell.foreground & 16) != 0 ? A_BLINK : A_NORMAL;
      cchar_t character;
      setcchar(&character, text, attributes, pairOf(cell.foreground, cell.background), nullptr);
      // The last cell of the last row cannot wrap; ncurses stores it all the same.
      mvwadd_wch(stdscr, row - 1, column - 1, &character);
    }
  }
  if (image.cursorShape == CursorShape::Hidden) {
    curs_set(0);
    leaveok(stdscr, TRUE);
  } else {
    curs_set(1);
    leaveok(stdscr, FALSE);
    const int column = image.cursorColumn > kColumns ? kColumns : image.cursorColumn;
    wmove(stdscr, image.cursorRow - 1, column - 1);
  }
  wrefresh(stdscr);
  last_ = image;
  drawn_ = true;
  const std::size_t now = written();
  const std::size_t bytes = now - writtenBefore_;
  writtenBefore_ = now;
  return bytes;
}

}  // namespace peldor::bench
