// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model: cells, cursor with the pending wrap, colours, scrolling of rows 1 to 24, the
// fit rule, tab stops and the control characters of printed text; and what has changed since the
// display was last told. Pure data, no I/O.
#pragma once

#include <string_view>

#include "platform/screen_image.h"

namespace peldor {

class ScreenModel {
 public:
  const ScreenImage& image() const { return image_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int row() const { return image_.cursorRow; }
  int column() const { return image_.cursorColumn; }

  // Arguments are checked by the console before they reach the model.
  void clear();
  void moveCursor(int row, int column) {
    image_.cursorRow = row;
    image_.cursorColumn = column;
  }
  void setColours(int foreground, int background);
  void setCursorShape(CursorShape shape) { image_.cursorShape = shape; }
  // Writes text under the fit rule, then a line end if wanted. Returns how many bell characters
  // the text held, for the console to sound.
  int printText(std::string_view text, bool withLineEnd) {
    // Text longer than what is left of the row starts the next one, unless the row is untouched.
    if (image_.cursorColumn != 1 && text.size() > roomOnRow()) lineEnd();
    const int bells = write(text);
    if (withLineEnd) lineEnd();
    return bells;
  }
  // Writes characters without the fit rule; control characters act. Returns the bells met.
  int write(std::string_view text);
  void lineEnd();
  void tabTo(int column);
  // Puts one character into the cell under the cursor without any control meaning (line editor).
  void putGlyph(unsigned char glyph);

  // Whether the cells or the cursor changed since the display was last told.
  bool hasUnshownChanges() const;
  // The rows changed since the last call; from now on the image counts as shown.
  RowSet takeChangedRows();

 private:
  // The cells from the cursor to the row's end; none at the pending wrap.
  std::size_t roomOnRow() const {
    return static_cast<std::size_t>(kColumns + 1 - image_.cursorColumn);
  }
  // Returns true for a bell.
  bool writeCharacter(unsigned char c);
  void scroll();
  Cell blank() const;

  ScreenImage image_;
  int foreground_ = 7;
  int background_ = 0;
  // Nothing is shown before the first image, which the display draws whole.
  RowSet changedRows_ = RowSet::all();
  int shownRow_ = 0;
  int shownColumn_ = 0;
  CursorShape shownShape_ = CursorShape::Hidden;
};

}  // namespace peldor
