// SPDX-License-Identifier: GPL-3.0-or-later
// An independent terminal emulator (libvterm) for the tests: bytes in, cells, colours and the
// cursor out, compared with a screen image.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>

#include "platform/screen_image.h"

namespace peldor {

class EmulatedTerminal {
 public:
  // `backColourErase`: erases (and the rows a scroll brings in) take the pen's background, as in
  // xterm; otherwise they take the terminal's own, as in GNU screen without bce.
  EmulatedTerminal(int rows, int columns, bool backColourErase = true);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void write(std::string_view bytes);

  // The first difference between what the emulator shows and the image, in rows 1 to `rows` and
  // columns 1 to 80 (characters, ANSI colour numbers, blink), or the empty string; beyond
  // column 80 every cell must be blank, and below row `rows` blank in the terminal's own colours.
  std::string differenceFrom(const ScreenImage& image, int rows) const;
  // The row's characters as UTF-8, trailing blanks kept (1-based row).
  std::string rowText(int row) const;

  int cursorRow() const;     // 1-based
  int cursorColumn() const;  // 1-based
  bool cursorVisible() const { return cursorVisible_; }
  int cursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_*

 private:
  static int onTermProp(VTermProp prop, VTermValue* value, void* user);
  // libvterm always erases in colour: without bce, each erase is made with the background reset
  // around it.
  void writeWithoutBackColourErase(std::string_view bytes);

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  int cursorShape_ = 1;
  bool backColourErase_;
  std::string unfinished_;  // the start of a sequence that the next write ends
  std::string background_;  // the SGR code of the pen's background; empty for the default
};

}  // namespace peldor
