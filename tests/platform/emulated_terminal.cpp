// SPDX-License-Identifier: GPL-3.0-or-later
// libvterm behind the test terminal: a screen with UTF-8 input and its cursor properties.
#include "tests/platform/emulated_terminal.h"

#include <array>

#include "platform/cp437.h"

namespace peldor {
namespace {

// The ANSI colour number a PC colour shows as (PC blue is ANSI 4, PC red ANSI 1, and so on).
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
// The low three bits select the hue and bit 3, the bright half, is carried over: PC colour 9 gives
// kAnsi[1] + 8 = 12. Higher bits are ignored, so a blinking foreground maps like its steady one.
int ansiOf(int pcColour) {
  return kAnsi[pcColour & 7] + (pcColour & 8);
}

// Encodes code points up to U+FFFF in one to three bytes; U+2588 becomes E2 96 88.
std::string utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer instead of copying the table, so the table must outlive the
  // constructor. Callbacks not set here stay null.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &EmulatedTerminal::onTermProp;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // The reset follows the registration so that the initial cursor properties already reach
  // onTermProp.
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() {
  // This also frees the screen, which belongs to the VTerm.
  vterm_free(vt_);
}

// It is static because libvterm calls it as a plain C function; user is the object passed at
// registration.
int EmulatedTerminal::onTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<EmulatedTerminal*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = value->number;
  return 1;
}

void EmulatedTerminal::write(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string EmulatedTerminal::differenceFrom(const ScreenImage& image, int rows) const {
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= columns_; ++c) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &cell);
      // An erased cell holds 0 and counts as a space.
      char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
      std::string where = "row " + std::to_string(r) + " column " + std::to_string(c) + ": ";
      // Right of the image only the characters are checked, while below the area the background
      // and blink count too.
      if (r > rows || c > kColumns) {
        if (shown != U' ') return where + "should be blank, shows " + utf8Of(shown);
        if (r > rows && (!VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || cell.attrs.blink))
          return where + "below the area, should be in the terminal's own colours";
        continue;
      }
      const Cell& want = image.at(r, c);
      char32_t glyph = cp437ToUnicode(want.glyph);
      if (shown != glyph) return where + "shows " + utf8Of(shown) + ", image has " + utf8Of(glyph);
      // A default or RGB colour fails even if it would look the same, because the comparison needs
      // a palette index.
      if (!VTERM_COLOR_IS_INDEXED(&cell.fg) || cell.fg.indexed.idx != ansiOf(want.foreground))
        return where + "foreground differs from " + std::to_string(want.foreground);
      if (!VTERM_COLOR_IS_INDEXED(&cell.bg) || cell.bg.indexed.idx != ansiOf(want.background & 7))
        return where + "background differs from " + std::to_string(want.background);
      // Foregrounds from 16 up are the blinking ones: 20 is colour 4 with blink.
      if ((cell.attrs.blink != 0) != (want.foreground >= 16))
        return where + "blink differs for foreground " + std::to_string(want.foreground);
      if (cell.attrs.bold || cell.attrs.underline || cell.attrs.reverse || cell.attrs.italic)
        return where + "has attributes the image lacks";
    }
  }
  return {};
}

std::string EmulatedTerminal::rowText(int row) const {
  std::string text;
  for (int c = 1; c <= columns_; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    text += utf8Of(cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  }
  return text;
}

int EmulatedTerminal::cursorRow() const {
  VTermPos pos;
  // libvterm counts rows and columns from 0, hence the added 1.
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int EmulatedTerminal::cursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

}  // namespace peldor
