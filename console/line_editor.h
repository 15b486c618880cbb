// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor of typed input: one line of at most 255 characters shown from where it began,
// with overwrite and insert modes, word moves and the erase keys.
#pragma once

#include <string>

#include "console/screen_model.h"
#include "platform/devices.h"

namespace peldor {

class LineEditor {
 public:
  enum class Result { Continue, Accepted, Refused, Break };

  // The line starts empty, in overwrite mode, at the screen's cursor.
  explicit LineEditor(ScreenModel& screen);

  Result handle(const KeyPress& press);
  const std::string& text() const { return line_; }
  // Leaves the cursor after the last character of the line, hidden.
  void finish();

 private:
  Result handleCharacter(unsigned char c);
  Result handleKey(const KeyPress& press);
  Result insertCharacters(unsigned char c, std::size_t count);
  void moveWordLeft();
  void moveWordRight();
  void setInsert(bool on);
  void redraw(std::size_t oldLength);
  void writeLine(std::size_t length);
  void placeCursor(std::size_t position);
  void scrollUp();

  ScreenModel& screen_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  int startRow_;
  int startColumn_;
  int nextRow_;  // where the line's second row stands
};

}  // namespace peldor
