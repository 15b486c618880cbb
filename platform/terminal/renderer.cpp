// The renderer: a cell diff against what the terminal shows, with scrolling of rows 1 to 24 when
// that is cheaper, the cheapest cursor moves and colour changes only where colours change.
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace peldor {
namespace {

// A cell no image holds: what the terminal shows is not known, or is blank in its own colours.
constexpr Cell kUnknown{0, 0xFF, 0xFF};

// The PC palette order (black, blue, green, cyan, red, magenta, brown, white) in ANSI's.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kScrollingRows = 24;  // rows 1 to 24 scroll; row 25 never does

int foregroundOf(const Cell& cell) {
  return cell.foreground & 15;
}
int blinkOf(const Cell& cell) {
  return (cell.foreground & 16) != 0 ? 1 : 0;
}
int backgroundOf(const Cell& cell) {
  return cell.background & 7;
}

int foregroundCode(int colour) {
  return (colour < 8 ? 30 : 90) + kAnsiColour[colour & 7];
}
int backgroundCode(int colour) {
  return 40 + kAnsiColour[colour];
}

void appendParameter(std::string& parameters, int code) {
  if (!parameters.empty()) parameters += ';';
  parameters += std::to_string(code);
}

}  // namespace

void Renderer::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  invalidate();
}

void Renderer::invalidate() {
  mustClear_ = true;
  cursorVisible_ = -1;
  cursorShape_ = -1;
}

void Renderer::render(const ScreenImage& image, std::string& out) {
  bool wantCursor = image.cursorShape != CursorShape::Hidden && image.cursorRow <= shownRows();
  if (!wantCursor && cursorVisible_ != 0) {
    out += "\x1b[?25l";
    cursorVisible_ = 0;
  }
  if (mustClear_) clearTerminal(out);
  scrollIfCheaper(image, out);
  drawChangedCells(image, out);
  if (wantCursor) showCursor(image, out);
}

void Renderer::clearTerminal(std::string& out) {
  // Everything the terminal shows, beyond column 80 and row 25 too, becomes blank.
  out += "\x1b[0m\x1b[H\x1b[2J";
  shown_.fill(kUnknown);
  cursor_ = CursorSpot{1, 1};
  pen_ = Pen{-1, -1, 0};
  mustClear_ = false;
}

void Renderer::scrollIfCheaper(const ScreenImage& image, std::string& out) {
  auto sameRow = [&](int imageRow, int shownRow) {
    for (int c = 1; c <= kColumns; ++c)
      if (image.at(imageRow, c) != shown(shownRow, c)) return false;
    return true;
  };
  int rows = shownRows() < kScrollingRows ? shownRows() : kScrollingRows;
  int changedInPlace = 0;
  for (int r = 1; r <= rows; ++r) changedInPlace += sameRow(r, r) ? 0 : 1;
  // A scroll costs a few bytes and leaves its new rows to be drawn: worth it for 3 rows or more.
  int bestShift = 0;
  int bestChanged = changedInPlace - 2;
  for (int shift = 1; shift < rows && shift < bestChanged; ++shift) {
    int changed = shift;  // the rows scrolled in are drawn afresh
    for (int r = 1; r <= rows - shift && changed < bestChanged; ++r)
      changed += sameRow(r, r + shift) ? 0 : 1;
    if (changed < bestChanged) {
      bestChanged = changed;
      bestShift = shift;
    }
  }
  if (bestShift == 0) return;

  bool region = rows_ > kScrollingRows;  // keep row 25 and any rows below still
  if (region) out += "\x1b[1;24r";
  out += "\x1b[24H";
  out += std::string(static_cast<std::size_t>(bestShift), '\n');
  if (region) out += "\x1b[r";
  // The region's reset homes the cursor on most terminals, but not on all.
  cursor_ = region ? CursorSpot{} : CursorSpot{kScrollingRows, 1};
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      shown(r, c) = r + bestShift <= rows ? shown(r + bestShift, c) : kUnknown;
}

void Renderer::drawChangedCells(const ScreenImage& image, std::string& out) {
  for (int r = 1; r <= shownRows(); ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if (shown(r, c) == image.at(r, c)) continue;
      rewriteGapIfCheaper(image, r, c, out);
      moveTo(r, c, out);
      writeCell(image, r, c, out);
    }
  }
}

void Renderer::rewriteGapIfCheaper(const ScreenImage& image, int row, int column,
                                   std::string& out) {
  // Writing the unchanged cells up to the next change again is sometimes shorter than a move.
  if (cursor_.row != row || cursor_.column == 0 || cursor_.column >= column) return;
  std::size_t bytes = 0;
  for (int c = cursor_.column; c < column; ++c) {
    if (!penDraws(image.at(row, c))) return;
    bytes += cp437ToUtf8(image.at(row, c).glyph).size();
  }
  if (bytes > cheapestMove(cursor_, row, column).size()) return;
  for (int c = cursor_.column; c < column; ++c) writeCell(image, row, c, out);
}

void Renderer::moveTo(int row, int column, std::string& out) {
  out += cheapestMove(cursor_, row, column);
  cursor_ = CursorSpot{row, column};
}

bool Renderer::penDraws(const Cell& cell) const {
  return pen_.foreground == foregroundOf(cell) && pen_.background == backgroundOf(cell) &&
         pen_.blink == blinkOf(cell);
}

void Renderer::setPen(const Cell& cell, std::string& out) {
  if (penDraws(cell)) return;
  int foreground = foregroundOf(cell);
  int background = backgroundOf(cell);
  int blink = blinkOf(cell);
  std::string changes;
  if (pen_.foreground != foreground) appendParameter(changes, foregroundCode(foreground));
  if (pen_.background != background) appendParameter(changes, backgroundCode(background));
  if (pen_.blink != blink) appendParameter(changes, blink ? 5 : 25);
  // A reset and the whole pen is sometimes shorter than the changes.
  std::string reset = "0";
  appendParameter(reset, foregroundCode(foreground));
  appendParameter(reset, backgroundCode(background));
  if (blink) appendParameter(reset, 5);
  out += "\x1b[" + (reset.size() < changes.size() ? reset : changes) + "m";
  pen_ = Pen{foreground, background, blink};
}

void Renderer::writeCell(const ScreenImage& image, int row, int column, std::string& out) {
  const Cell& cell = image.at(row, column);
  setPen(cell, out);
  out += cp437ToUtf8(cell.glyph);
  shown(row, column) = cell;
  // After the terminal's last column the cursor waits for the wrap: its column is not known,
  // and the next move sets it absolutely, so the last cell of the last row never scrolls.
  cursor_.column = column < columns_ ? column + 1 : 0;
}

void Renderer::showCursor(const ScreenImage& image, std::string& out) {
  // Column 81, the pending wrap, shows on column 80.
  moveTo(std::clamp(image.cursorRow, 1, shownRows()), std::clamp(image.cursorColumn, 1, kColumns),
         out);
  int shape = image.cursorShape == CursorShape::Underline ? 4 : 2;  // steady underline, block
  if (cursorShape_ != shape) {
    out += "\x1b[" + std::to_string(shape) + " q";
    cursorShape_ = shape;
  }
  if (cursorVisible_ != 1) {
    out += "\x1b[?25h";
    cursorVisible_ = 1;
  }
}

}  // namespace peldor
