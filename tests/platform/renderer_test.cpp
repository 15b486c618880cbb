// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer against an independent terminal emulator: after every step of a scripted run of
// screens the emulator shows the image cell for cell, in every terminal size the program runs in.
// The bytes themselves are held to the transcripts of render_transcript_test.cpp.
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/cp437.h"
#include "tests/platform/emulated_terminal.h"

namespace peldor {
namespace {

// A terminal's size, and whether it erases in the pen's background (terminfo's bce).
struct Size {
  int rows;
  int columns;
  bool backColourErase = true;
};
void PrintTo(const Size& size, std::ostream* os) {
  *os << size.rows << "x" << size.columns << (size.backColourErase ? "" : " without bce");
}

class RendererOn : public testing::TestWithParam<Size> {
 protected:
  RendererOn() : terminal_(GetParam().rows, GetParam().columns, GetParam().backColourErase) {
    renderer_.resize(GetParam().rows, GetParam().columns);
    renderer_.setBackColourErase(GetParam().backColourErase);
  }

  // A bound on the bytes of an update that erases where it can: none without bce, where every
  // blank is written.
  static std::size_t erasing(std::size_t bytes) {
    return GetParam().backColourErase ? bytes : std::numeric_limits<std::size_t>::max();
  }

  // Renders the image, feeds the bytes to the emulator and returns how many there were.
  std::size_t show(const ScreenImage& image, RowSet changed = RowSet::all()) {
    std::string bytes;
    renderer_.render(image, changed, bytes);
    terminal_.write(bytes);
    return bytes.size();
  }

  void expectShown(const ScreenImage& image, const std::string& step) {
    EXPECT_EQ(terminal_.differenceFrom(image, renderer_.shownRows()), "") << step;
    bool visible = image.cursorShape != CursorShape::Hidden && image.cursorRow <= shownRows();
    EXPECT_EQ(terminal_.cursorVisible(), visible) << step;
    if (visible) {
      EXPECT_EQ(terminal_.cursorRow(), image.cursorRow) << step;
      EXPECT_EQ(terminal_.cursorColumn(), image.cursorColumn > 80 ? 80 : image.cursorColumn)
          << step;
      EXPECT_EQ(terminal_.cursorShape(), image.cursorShape == CursorShape::Underline
                                             ? VTERM_PROP_CURSORSHAPE_UNDERLINE
                                             : VTERM_PROP_CURSORSHAPE_BLOCK)
          << step;
    }
  }

  int shownRows() const { return renderer_.shownRows(); }

  Renderer renderer_;
  EmulatedTerminal terminal_;
};

void print(ScreenImage& image, int row, int column, const std::string& cp437Text,
           std::uint8_t foreground = 7, std::uint8_t background = 0) {
  for (unsigned char byte : cp437Text) {
    image.at(row, column++) = Cell{byte, foreground, background};
  }
}

// Rows 1 to 24 up by `count`, blank rows at the bottom in the given background: the console's
// scroll.
void scroll(ScreenImage& image, int count, std::uint8_t background) {
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      image.at(r, c) = r + count <= 24 ? image.at(r + count, c) : Cell{' ', 7, background};
}

// A screen with different text on every row, so that a scroll of the terminal would show.
ScreenImage numberedRows() {
  ScreenImage image;
  for (int r = 1; r <= 25; ++r)
    print(image, r, 1 + r, "Row " + std::to_string(r) + " of the screen", std::uint8_t(r % 16),
          std::uint8_t(r % 8));
  return image;
}

TEST_P(RendererOn, ScriptedScreensShowCellForCell) {
  ScreenImage image;
  show(image);
  expectShown(image, "blank start");

  image = numberedRows();
  show(image);
  expectShown(image, "numbered rows");

  // The box characters, and every code page 437 glyph (0 to 31 and 127 among them), in all
  // foreground colours with blink and all backgrounds, 8 to 15 showing as 0 to 7.
  print(image, 3, 1, "╔══════╗"_cp437, 0, 15);
  print(image, 4, 1, "║ Tee  ║"_cp437, 0, 15);
  print(image, 5, 1, "╚══════╝"_cp437, 0, 15);
  for (int byte = 0; byte < 256; ++byte)
    image.at(8 + byte / 64, 10 + byte % 64) =
        Cell{std::uint8_t(byte), std::uint8_t(byte % 32), std::uint8_t(byte % 16)};
  show(image);
  expectShown(image, "glyphs and colours");

  // The last cell of the last rows, which must not scroll the terminal.
  print(image, 24, 70, "0123456789", 14, 1);
  print(image, 25, 79, "XY", 15, 4);
  show(image);
  expectShown(image, "last columns");
  image.at(24, 80) = Cell{'!', 12, 2};
  image.at(25, 80) = Cell{'?', 10, 3};
  show(image);
  expectShown(image, "last cells again");

  // The console's scrolling: rows 1 to 24 move up, row 25 stays.
  scroll(image, 1, 0);
  print(image, 24, 1, "Redo from start");
  show(image);
  expectShown(image, "scroll by one");
  scroll(image, 3, 7);
  print(image, 24, 1, "? ", 0, 7);
  show(image);
  expectShown(image, "scroll by three");

  // A clear screen in white, then scattered single cells, some up and to the left.
  for (Cell& cell : image.cells) cell = Cell{' ', 0, 7};
  show(image);
  expectShown(image, "cleared in white");
  const int spots[][2] = {{12, 40}, {12, 42}, {12, 47}, {3, 5}, {3, 1}, {20, 79}, {19, 2}, {1, 1}};
  for (const auto& spot : spots) {
    image.at(spot[0], spot[1]) = Cell{'*', 4, 7};
    show(image);
    expectShown(image, "cell at " + std::to_string(spot[0]) + "," + std::to_string(spot[1]));
  }

  // The cursor of the line editor: underline, half block, at the pending wrap, hidden again.
  print(image, 22, 1, "Frequency (MHz) 14.2", 0, 7);
  image.cursorRow = 22;
  image.cursorColumn = 21;
  image.cursorShape = CursorShape::Underline;
  show(image);
  expectShown(image, "underline cursor");
  image.cursorColumn = 18;
  image.cursorShape = CursorShape::HalfBlock;
  show(image);
  expectShown(image, "half block cursor");
  print(image, 23, 1, std::string(80, 'w'), 0, 7);
  image.cursorRow = 23;
  image.cursorColumn = 81;
  show(image);
  expectShown(image, "cursor at the pending wrap");
  image.cursorShape = CursorShape::Hidden;
  show(image);
  expectShown(image, "cursor hidden");

  // After the terminal lost its picture (a resize, a stop), a redraw shows everything again.
  terminal_.write("\x1b[H\x1b[2Jgarbage\x1b[1;4;7;31;42m");
  renderer_.invalidate();
  show(image);
  expectShown(image, "redraw after invalidate");
}

TEST_P(RendererOn, RandomChangesShowCellForCell) {
  // Deterministic pseudo-random edits: runs of text, colour changes and scrolls in any order.
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  ScreenImage image = numberedRows();
  for (int step = 0; step < 300; ++step) {
    int edits = 1 + int(next(6));
    for (int e = 0; e < edits; ++e) {
      int row = 1 + int(next(25));
      int column = 1 + int(next(80));
      int length = 1 + int(next(std::uint32_t(81 - column)));
      std::uint8_t fg = std::uint8_t(next(32));
      std::uint8_t bg = std::uint8_t(next(16));
      for (int i = 0; i < length; ++i)
        image.at(row, column + i) = Cell{std::uint8_t(next(256)), fg, bg};
    }
    if (next(10) == 0) scroll(image, 1 + int(next(3)), std::uint8_t(next(8)));
    image.cursorShape = static_cast<CursorShape>(next(3));
    image.cursorRow = 1 + int(next(25));
    image.cursorColumn = 1 + int(next(81));
    show(image);
    expectShown(image, "step " + std::to_string(step));
    if (HasFailure()) return;
  }
}

TEST_P(RendererOn, RandomChangesToldByRowShowCellForCell) {
  // As above, with the renderer told which rows each step changed, as the console tells it.
  std::uint32_t seed = 777;
  auto next = [&](std::uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  ScreenImage image = numberedRows();
  show(image);
  for (int step = 0; step < 300; ++step) {
    RowSet changed;
    for (int e = 1 + int(next(4)); e > 0; --e) {
      int row = 1 + int(next(25));
      int column = 1 + int(next(80));
      int length = 1 + int(next(std::uint32_t(81 - column)));
      for (int i = 0; i < length; ++i)
        image.at(row, column + i) = Cell{std::uint8_t(32 + next(96)), 7, std::uint8_t(next(2))};
      changed.add(row);
    }
    if (next(8) == 0) {
      scroll(image, 1 + int(next(3)), 0);
      changed.addRange(1, 24);
    }
    show(image, changed);
    expectShown(image, "step " + std::to_string(step));
    if (HasFailure()) return;
  }
}

TEST_P(RendererOn, LooksOnlyAtTheRowsItIsToldOf) {
  ScreenImage image = numberedRows();
  show(image);
  ScreenImage before = image;
  image.at(5, 10).glyph = '#';
  image.at(9, 10).glyph = '#';
  RowSet row5;
  row5.add(5);
  show(image, row5);
  before.at(5, 10).glyph = '#';
  expectShown(before, "row 9 not told of");
  RowSet row9;
  row9.add(9);
  show(image, row9);
  expectShown(image, "row 9 told of");
}

TEST_P(RendererOn, WritesOnlyWhatChanged) {
  ScreenImage image = numberedRows();
  show(image);
  EXPECT_EQ(show(image), 0u) << "an unchanged image writes nothing";

  image.at(12, 40) = Cell{'#', 12, 4};
  EXPECT_LE(show(image), 20u) << "one cell in new colours: a move, a colour and a character";
  image.at(12, 41) = Cell{'#', 12, 4};
  image.at(12, 43) = Cell{'#', 12, 4};
  EXPECT_LE(show(image), 12u) << "two cells in the pen's colours, close to the cursor";

  scroll(image, 1, 0);
  std::size_t bytes = show(image);
  EXPECT_LE(bytes, erasing(40u))
      << "a scroll of 24 rows uses the terminal's scrolling, whose erase of "
         "the row it brings in leaves that blank row nothing to write";
  expectShown(image, "after the scroll");
}

// Fills the cells from `column` to `last` of the row with one cell.
void fill(ScreenImage& image, int row, int column, int last, Cell cell) {
  for (int c = column; c <= last; ++c) image.at(row, c) = cell;
}

TEST_P(RendererOn, ErasesShowCellForCellAndCostLittle) {
  // Where the terminal is wider than the area, only runs in rows can be erased: a row costs a
  // move and an ECH.
  const bool wide = GetParam().columns > 80;
  const std::size_t wholeClear = wide ? 40 + 7 * 25 : 40;
  ScreenImage image;
  EXPECT_LE(show(image), erasing(wholeClear)) << "the first paint of a blank screen";
  expectShown(image, "blank start");

  image = numberedRows();
  show(image);
  for (Cell& cell : image.cells) cell = Cell{' ', 14, 1};
  EXPECT_LE(show(image), erasing(wholeClear)) << "a clear in yellow on blue";
  expectShown(image, "cleared in yellow on blue");

  // Full rows in other colours on the cleared screen, then their tails and a run inside one
  // made blank, in the clear's colours and in others.
  for (int r = 5; r <= 9; ++r)
    fill(image, r, 1, 80, Cell{'x', std::uint8_t(r), std::uint8_t(r % 8)});
  show(image);
  expectShown(image, "rows written after the clear");
  fill(image, 5, 31, 80, Cell{' ', 14, 1});
  EXPECT_LE(show(image), erasing(20u)) << "a row's tail in the clear's colours";
  expectShown(image, "tail erased");
  fill(image, 6, 2, 80, Cell{' ', 3, 4});
  EXPECT_LE(show(image), erasing(20u)) << "a row's tail in new colours";
  expectShown(image, "tail erased in new colours");
  fill(image, 7, 20, 59, Cell{' ', 0, 2});
  EXPECT_LE(show(image), erasing(20u)) << "a run of 40 blanks inside a row";
  expectShown(image, "run erased");
  fill(image, 8, 11, 13, Cell{' ', 7, 0});
  fill(image, 8, 30, 50, Cell{' ', 20, 0});
  show(image);
  expectShown(image, "a short run, and a blinking one");
  print(image, 5, 40, "written over the erased tail", 12, 6);
  print(image, 7, 30, "and the erased run", 15, 0);
  show(image);
  expectShown(image, "written over the erases");

  // The console's clear in white (background 15 shows as 7), then text in black on it.
  for (Cell& cell : image.cells) cell = Cell{' ', 0, 7};
  EXPECT_LE(show(image), erasing(wholeClear)) << "a clear in white";
  expectShown(image, "cleared in white");
  for (int r = 1; r <= 25; r += 4) print(image, r, 3, "Black on white " + std::to_string(r), 0, 7);
  show(image);
  expectShown(image, "black text on white");

  // Most of the screen blank, but not all: a clear that keeps a few rows.
  image = numberedRows();
  show(image);
  for (int r = 1; r <= 25; ++r)
    if (r % 6 != 0) fill(image, r, 1, 80, Cell{' ', 7, 0});
  show(image);
  expectShown(image, "most rows cleared");
}

// A terminal without back-colour erase (GNU screen's default) fills what it erases in its own
// background: a renderer that erased there would leave blocks of the wrong colour around boxes,
// in blank rows and rows' tails. Told so, it writes the blanks, and the screen is the same.
TEST(RendererWithoutBce, ErasesShowInTheTerminalsOwnColoursUnlessTold) {
  ScreenImage image;
  for (Cell& cell : image.cells) cell = Cell{' ', 0, 7};
  for (int c = 10; c <= 30; ++c) image.at(5, c) = Cell{'=', 1, 7};
  for (bool told : {false, true}) {
    SCOPED_TRACE(told ? "told" : "not told");
    Renderer renderer;
    renderer.resize(25, 80);
    renderer.setBackColourErase(!told);
    EmulatedTerminal terminal(25, 80, false);
    std::string bytes;
    renderer.render(image, bytes);
    terminal.write(bytes);
    EXPECT_EQ(terminal.differenceFrom(image, 25).empty(), told)
        << terminal.differenceFrom(image, 25);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RendererOn,
                         testing::Values(Size{25, 80}, Size{24, 80}, Size{30, 80}, Size{30, 100},
                                         Size{25, 80, false}, Size{24, 80, false},
                                         Size{30, 80, false}, Size{30, 100, false}),
                         [](const testing::TestParamInfo<Size>& param) {
                           return std::to_string(param.param.rows) + "x" +
                                  std::to_string(param.param.columns) +
                                  (param.param.backColourErase ? "" : "WithoutBce");
                         });

}  // namespace
}  // namespace peldor
