// SPDX-License-Identifier: GPL-3.0-or-later
// The display on a terminal: the renderer's bytes for each image in one write, the notice shown
// instead of the screen on a terminal smaller than 80 x 24, and the bell.
#pragma once

#include <string>

#include "platform/devices.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/terminal_output.h"

namespace peldor {

inline constexpr int kSmallestRows = 24;

class TerminalDisplay : public Display {
 public:
  explicit TerminalDisplay(TerminalOutput& out) : out_(out) {}

  void show(const ScreenImage& image, RowSet changed) override;

  // Takes over a terminal of this size whose cursor stands on `cursorRow`: the rows above it
  // (and that row, unless the cursor is in column 1) scroll up into the terminal's history, so
  // that the program's area starts at the top row and nothing the shell showed is lost. The
  // first image then clears the terminal and draws everything.
  void takeOver(int rows, int columns, int cursorRow, int cursorColumn);
  // Whether the terminal erases in the current background colour (see Renderer).
  void setBackColourErase(bool erases) { renderer_.setBackColourErase(erases); }
  // The terminal's size changed: the notice, or the whole screen again.
  void resize(int rows, int columns);
  // The terminal lost what it showed (the process was stopped): everything again.
  void redraw();
  void bell();
  // Whether the notice shows in place of the screen (the terminal is smaller than 80 x 24).
  bool showsNotice() const { return tooSmall(); }

  // The bytes that leave the cursor in column 1 of the row below the program's area (or of the
  // notice); on a terminal with no row below, the area moves up by one row.
  std::string leaveBelow() const;

 private:
  bool tooSmall() const { return rows_ < kSmallestRows || columns_ < kColumns; }
  void showNotice();

  TerminalOutput& out_;
  Renderer renderer_;
  ScreenImage image_;  // the last image shown, for a redraw
  int rows_ = kRows;
  int columns_ = kColumns;
  int noticeRows_ = 0;
  std::string buffer_;
};

}  // namespace peldor
