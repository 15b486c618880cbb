// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer: a diff of the image against what the terminal shows, row by row, using the
// terminal's erases (of the whole area, a row's tail, a run of blanks) and its scrolling of rows
// 1 to 24 where they are shorter, the cheapest cursor moves and colour changes only where colours
// change.
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/cp437.h"
#include "platform/terminal/cell_scan.h"
#include "platform/terminal/render_costs.h"

namespace peldor {

using render_costs::CountedBytes;
using render_costs::csiSize;
using render_costs::kImpossible;
using render_costs::kLongestErase;
using render_costs::kLongestRewrittenGap;
using render_costs::kRowTailEraseSize;
using render_costs::rightwardMoveSize;

namespace {

// A cell no image holds: what the terminal shows is not known, or is blank in its own colours.
constexpr Cell kUnknown{0, 0xFF, 0xFF};

// The PC palette order (black, blue, green, cyan, red, magenta, brown, white) in ANSI's.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kScrollingRows = 24;  // rows 1 to 24 scroll; row 25 never does

// Erasing the whole area is tried when it would make at least this many cells right at once;
// below that, erasing rows' tails costs at most a few bytes more.
constexpr int kAreaEraseCells = 32;

static_assert(std::has_unique_object_representations_v<Cell>, "rows are compared as bytes");

// A blank the terminal's erase can make where it erases in the pen's background (back-colour
// erase); the foreground it gives an erased cell (the pen's, or its own default) does not show on
// a blank, so an erased cell counts as the blank it was erased for. Erases leave blink off on most
// terminals: a blinking blank is written.
constexpr std::uint32_t kErasableMask = 0x00F0F0FF;  // the glyph and the colours' high bits
bool erasableBlank(const Cell& cell) {
  return (cell.word() & kErasableMask) == ' ';  // a blank glyph, both colours under 16
}

bool sameRow(const Cell* a, const Cell* b) {
  return std::memcmp(a, b, sizeof(Cell) * kColumns) == 0;
}

// Four cells from across a row, as one number: rows that differ in it differ. Thirty-two bits,
// so that rows' samples are compared four at a time.
std::uint32_t rowSample(const Cell* row) {
  return row[4].word() ^ (row[28].word() << 8 | row[28].word() >> 24) ^
         (row[52].word() << 16 | row[52].word() >> 16) ^
         (row[75].word() << 24 | row[75].word() >> 8);
}

// The first and last columns (1 to 80) in which two rows differ; false when they are the same.
bool changedSpan(const Cell* a, const Cell* b, int& first, int& last) {
  first = nextDifference(a, b, 1, kColumns);
  if (first > kColumns) return false;
  last = lastDifference(a, b);
  return true;
}

int foregroundCode(int colour) {
  return (colour < 8 ? 30 : 90) + kAnsiColour[colour & 7];
}
int backgroundCode(int colour) {
  return 40 + kAnsiColour[colour];
}

// Where a render's bytes go when they are built (render_costs::CountedBytes only counts them, so
// that two ways of drawing can be costed before either is built). Only a pass that builds changes
// what is known shown. Bytes are gathered in place and appended to the string a few thousand at a
// time.
class AppendedBytes {
 public:
  static constexpr bool kBuilds = true;
  // The most bytes written straight in at once: a row's glyphs, with room for a whole last one.
  static constexpr std::size_t kLongestWrite = kColumns * 3 + 4;

  explicit AppendedBytes(std::string& text) : text_(text) {}
  AppendedBytes(const AppendedBytes&) = delete;
  AppendedBytes& operator=(const AppendedBytes&) = delete;
  ~AppendedBytes() { flush(); }

  void add(char c) {
    makeRoom(1);
    held_[count_++] = c;
  }
  void add(std::string_view bytes) {
    makeRoom(bytes.size());
    std::memcpy(held_.data() + count_, bytes.data(), bytes.size());
    count_ += bytes.size();
  }
  // A move's whole buffer is copied, which is shorter than a call for its few bytes.
  void add(const CursorMove& move) {
    makeRoom(CursorMove::kCapacity);
    std::memcpy(held_.data() + count_, move.bytes().data(), CursorMove::kCapacity);
    count_ += move.size();
  }
  // Where up to kLongestWrite bytes may be written, to be kept by `keep`.
  char* room() {
    makeRoom(kLongestWrite);
    return held_.data() + count_;
  }
  void keep(std::size_t count) { count_ += count; }
  std::size_t size() const { return text_.size() + count_; }
  // Drops what was added after the first `size` bytes.
  void truncate(std::size_t size) {
    flush();
    text_.resize(size);
  }

 private:
  void makeRoom(std::size_t count) {
    if (count_ + count > held_.size()) flush();
  }
  void flush() {
    text_.append(held_.data(), count_);
    count_ = 0;
  }

  std::string& text_;
  std::array<char, 4096> held_;  // more than any add at once
  std::size_t count_ = 0;
};

}  // namespace

bool Renderer::erasable(const Cell& cell) const {
  return backColourErase_ && erasableBlank(cell);
}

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

void Renderer::render(const ScreenImage& image, RowSet changed, std::string& out) {
  candidates_ = mustClear_ ? RowSet::all() : changed;
  bool wantCursor = image.cursorShape != CursorShape::Hidden && image.cursorRow <= shownRows();
  if (!wantCursor && cursorVisible_ != 0) {
    out += "\x1b[?25l";
    cursorVisible_ = 0;
  }
  if (mustClear_) clearTerminal(image, out);
  drawUpdate(image, out);
  if (wantCursor) showCursor(image, out);
}

void Renderer::clearTerminal(const ScreenImage& image, std::string& out) {
  // Everything the terminal shows, beyond column 80 and row 25 too, becomes blank.
  fillCells(known_.cells.data(), known_.cells.size(), kUnknown);
  known_.cursor = CursorSpot{1, 1};
  mustClear_ = false;
  Cell blank;
  compareRows(image, candidates_, shownBases(), changes_);
  if (backColourErase_ && columns_ == kColumns && rows_ <= kRows && commonBlank(image, blank) > 0) {
    // The terminal is the area: it is cleared in the colours of the image's commonest blank.
    // With nothing of the pen known, they come after a reset, which ends any other attribute.
    known_.pen = Pen{};
    AppendedBytes bytes(out);
    setPen(blank, bytes);
    bytes.add("\x1b[H\x1b[2J");
    fillCells(known_.cells.data(), static_cast<std::size_t>(shownRows() * kColumns), blank);
    return;
  }
  // Cleared in the terminal's own colours, which no cell of the image has: all is drawn.
  out += "\x1b[0m\x1b[H\x1b[2J";
  known_.pen = Pen{-1, -1, 0};
}

Renderer::Bases Renderer::shownBases() const {
  Bases bases{};
  for (int r = 1; r <= kRows; ++r) bases[r] = &shown(r, 1);
  return bases;
}

int Renderer::compareRows(const ScreenImage& image, RowSet candidates, const Bases& bases,
                          Spans& spans) {
  int changed = 0;
  for (int r = 1; r <= shownRows(); ++r) {
    if (candidates.has(r) && changedSpan(&image.at(r, 1), bases[r], spans.first[r], spans.last[r]))
      ++changed;
    else
      spans.first[r] = 0;
  }
  return changed;
}

int Renderer::erasableChanges(const ScreenImage& image) const {
  int count = 0;
  for (int r = 1; r <= shownRows(); ++r) {
    if (changes_.first[r] == 0) continue;
    for (int c = changes_.first[r]; c <= changes_.last[r]; ++c) {
      const Cell& cell = image.at(r, c);
      count += erasableBlank(cell) && shown(r, c) != cell ? 1 : 0;
    }
  }
  return count;
}

int Renderer::commonBlank(const ScreenImage& image, Cell& blank) const {
  // The erasable blank that most cells of the changed rows become, and how many those are; of
  // equals, the one of the lowest colours. Blanks are counted by their colours, foreground in
  // the high nibble, and only the colours met are looked at afterwards.
  std::array<int, 256> count{};
  std::array<std::uint8_t, 256> met;
  std::size_t kinds = 0;
  for (int r = 1; r <= shownRows(); ++r) {
    if (changes_.first[r] == 0) continue;
    forEachChangedMatching(&image.at(r, 1), &shown(r, 1), kErasableMask, ' ', changes_.first[r],
                           changes_.last[r], [&](Cell cell, int cells) {
                             const std::uint32_t w = cell.word();
                             const auto colours =
                                 static_cast<std::uint8_t>((w >> 4 & 0xF0) | (w >> 16 & 0x0F));
                             if (count[colours] == 0) met[kinds++] = colours;
                             count[colours] += cells;
                           });
  }
  std::uint8_t most = 0;
  for (std::size_t k = 0; k < kinds; ++k) {
    const std::uint8_t colours = met[k];
    if (count[colours] > count[most] || (count[colours] == count[most] && colours < most))
      most = colours;
  }
  blank = Cell{' ', static_cast<std::uint8_t>(most / 16), static_cast<std::uint8_t>(most % 16)};
  return count[most];
}

void Renderer::drawUpdate(const ScreenImage& image, std::string& out) {
  const Bases drawnOver = shownBases();
  int changed = compareRows(image, candidates_, drawnOver, changes_);
  if (changed == 0) return;
  Cell blank;
  // Only a terminal as wide as the area has an erase of it that leaves the rest of it alone, and
  // only one that erases in colour an erase that makes the image's blanks.
  // The commonest blank is looked for only where enough cells become blanks of any kind; that
  // is counted first only for a change of a few rows, where it is seldom so.
  if (backColourErase_ && changed >= 2 && columns_ == kColumns &&
      (changed >= 4 || erasableChanges(image) >= kAreaEraseCells) &&
      commonBlank(image, blank) >= kAreaEraseCells) {
    drawCheaperWay(image, blank, drawnOver, out);
    return;
  }
  AppendedBytes bytes(out);
  if (const int shift = scrollShift(image); shift > 0) {
    scroll(image, shift, bytes);
    compareRows(image, RowSet::all(), drawnOver, changes_);
  }
  drawRows(image, changes_, drawnOver, bytes);
}

void Renderer::drawCheaperWay(const ScreenImage& image, const Cell& blank, const Bases& drawnOver,
                              std::string& out) {
  const int shift = scrollShift(image);
  const Known before = known_;

  // Over the area erased: built, with how each row went.
  AppendedBytes bytes(out);
  const std::size_t start = bytes.size();
  eraseArea(blank, bytes);
  Spans erasedChanges;
  compareRows(image, RowSet::all(), drawnOver, erasedChanges);
  RowsDrawn erased;
  for (int r = 1; r <= shownRows(); ++r) {
    if (erasedChanges.first[r] == 0) continue;
    erased.before[r] = penAndCursor();
    const std::size_t rowStart = bytes.size();
    drawRow(image, r, erasedChanges.first[r], erasedChanges.last[r], drawnOver[r], bytes);
    erased.bytes[r] = bytes.size() - rowStart;
    erased.after[r] = penAndCursor();
  }
  const std::size_t erasedSize = bytes.size() - start;
  const PenAndCursor erasedEnd = penAndCursor();

  // Over the rows shown, after a scroll if one is cheaper: counted over what the rows would be,
  // while it is no longer. A row that was blank as the erase leaves it, begun from the same pen
  // and cursor, costs what it cost there.
  known_.cursor = before.cursor;
  known_.pen = before.pen;
  CountedBytes kept;
  Spans keptChanges = changes_;
  Bases keptBases;
  for (int r = 1; r <= kRows; ++r) keptBases[r] = &before.cells[(r - 1) * kColumns];
  std::array<Cell, kColumns> scrolledIn;
  if (shift > 0) {
    fillCells(scrolledIn.data(), kColumns, scroll(image, shift, kept));
    const int rows = shownRows() < kScrollingRows ? shownRows() : kScrollingRows;
    for (int r = 1; r <= rows; ++r)
      keptBases[r] = r + shift <= rows ? keptBases[r + shift] : scrolledIn.data();
    compareRows(image, RowSet::all(), keptBases, keptChanges);
  }
  std::array<Cell, kColumns> erasedRow;
  fillCells(erasedRow.data(), kColumns, blank);
  bool keptNoLonger = true;
  for (int r = 1; r <= shownRows() && keptNoLonger; ++r) {
    if (keptChanges.first[r] == 0) continue;
    if (penAndCursor() == erased.before[r] && sameRow(keptBases[r], erasedRow.data())) {
      kept.addCount(erased.bytes[r]);
      known_.pen = erased.after[r].pen;
      known_.cursor = erased.after[r].cursor;
    } else {
      drawRow(image, r, keptChanges.first[r], keptChanges.last[r], keptBases[r], kept);
    }
    keptNoLonger = kept.size() <= erasedSize;
  }
  if (!keptNoLonger) {
    known_.pen = erasedEnd.pen;
    known_.cursor = erasedEnd.cursor;
    return;
  }
  bytes.truncate(start);
  known_ = before;
  if (shift > 0) {
    scroll(image, shift, bytes);
    compareRows(image, RowSet::all(), drawnOver, changes_);
  }
  drawRows(image, changes_, drawnOver, bytes);
}

template <class Out>
void Renderer::eraseArea(const Cell& blank, Out& out) {
  setPen(blank, out);
  if (rows_ <= kRows) {
    out.add("\x1b[2J");
  } else {
    // Up to the cursor and with it: rows 1 to 25 of a terminal of 80 columns, not the rows below.
    moveTo(kRows, kColumns, out);
    out.add("\x1b[1J");
  }
  if constexpr (Out::kBuilds)
    fillCells(known_.cells.data(), static_cast<std::size_t>(shownRows() * kColumns), blank);
}

int Renderer::scrollShift(const ScreenImage& image) const {
  int rows = shownRows() < kScrollingRows ? shownRows() : kScrollingRows;
  int changedInPlace = 0;
  for (int r = 1; r <= rows; ++r) changedInPlace += changes_.first[r] != 0 ? 1 : 0;
  // A scroll costs a few bytes and leaves its new rows to be drawn: worth it for 3 rows or more.
  int bestShift = 0;
  int bestChanged = changedInPlace - 2;
  if (bestChanged <= 1) return 0;
  // Rows are compared whole only where a few cells sampled across them agree: most pairs of
  // rows of two screens differ in one of those.
  std::array<std::uint32_t, kRows + 1> imageSample;
  std::array<std::uint32_t, kRows + 1> shownSample;
  for (int r = 1; r <= rows; ++r) {
    imageSample[r] = rowSample(&image.at(r, 1));
    shownSample[r] = rowSample(&shown(r, 1));
  }
  for (int shift = 1; shift < rows && shift < bestChanged; ++shift) {
    // The rows that differ by their samples alone are already too many for most shifts.
    if (rows - sameWords(&imageSample[1], &shownSample[1 + shift], rows - shift) >= bestChanged)
      continue;
    int changed = shift;  // the rows scrolled in are drawn afresh
    for (int r = 1; r <= rows - shift && changed < bestChanged; ++r)
      changed +=
          imageSample[r] == shownSample[r + shift] && sameRow(&image.at(r, 1), &shown(r + shift, 1))
              ? 0
              : 1;
    if (changed < bestChanged) {
      bestChanged = changed;
      bestShift = shift;
    }
  }
  return bestShift;
}

template <class Out>
Cell Renderer::scroll(const ScreenImage& image, int shift, Out& out) {
  const int rows = shownRows() < kScrollingRows ? shownRows() : kScrollingRows;
  // The rows scrolled in are erased in the pen's background: in that of the blank the bottom row
  // ends in, most of them need not be written. A terminal that erases in its own colours leaves
  // them all to be written.
  const Cell& tail = image.at(rows, kColumns);
  Cell fresh = kUnknown;
  if (erasable(tail)) {
    setPen(tail, out);
    fresh = tail;
  } else if (backColourErase_ && known_.pen.foreground >= 0 && known_.pen.blink == 0) {
    fresh = Cell{' ', static_cast<std::uint8_t>(known_.pen.foreground),
                 static_cast<std::uint8_t>(known_.pen.background)};
  }
  bool region = rows_ > kScrollingRows;  // keep row 25 and any rows below still
  if (region) out.add("\x1b[1;24r");
  out.add("\x1b[24H");
  for (int i = 0; i < shift; ++i) out.add('\n');
  if (region) out.add("\x1b[r");
  // The region's reset homes the cursor on most terminals, but not on all.
  known_.cursor = region ? CursorSpot{} : CursorSpot{kScrollingRows, 1};
  if constexpr (Out::kBuilds) {
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        shown(r, c) = r + shift <= rows ? shown(r + shift, c) : fresh;
  }
  return fresh;
}

template <class Out>
void Renderer::drawRows(const ScreenImage& image, const Spans& spans, const Bases& bases,
                        Out& out) {
  for (int r = 1; r <= shownRows(); ++r)
    if (spans.first[r] != 0) drawRow(image, r, spans.first[r], spans.last[r], bases[r], out);
}

template <class Out>
void Renderer::drawRow(const ScreenImage& image, int row, int first, int last, const Cell* base,
                       Out& out) {
  int writeUntil = 0;  // the end of a run of blanks found shorter to write than to erase
  const Cell* cells = &image.at(row, 1);
  // Outside its span the row is as drawn over, and what is drawn inside never undoes that.
  for (int c = first; c <= last; ++c) {
    if (base[c - 1] == cells[c - 1]) {
      c = nextDifference(cells, base, c + 1, last) - 1;
      continue;
    }
    // Where the cursor already stands there is neither a gap to rewrite nor a move.
    if (known_.cursor.row != row || known_.cursor.column != c) reach(image, row, c, out);
    if (c > writeUntil && erasable(image.at(row, c))) {
      int end = c;
      if (eraseRunIfCheaper(image, row, c, base, end, out)) {
        c = end;
        continue;
      }
      writeUntil = end;
    }
    setPen(cells[c - 1], out);
    c = writeDrawnRun(image, row, c, last, base, writeUntil, out);
  }
}

template <class Out>
int Renderer::writeDrawnRun(const ScreenImage& image, int row, int from, int last, const Cell* base,
                            int writeUntil, Out& out) {
  // The changed cells from one the pen has just been set for that it draws as they stand, none
  // a blank to weigh erasing: written at once, as cell by cell would write them. So are the
  // unchanged cells up to the next change where writing them again is no longer than the move
  // over them (on the same row, rightwards: CUF). Their glyphs are gathered as they are looked
  // at: all four bytes copied and only the glyph's kept, the next landing over the rest.
  const Cell* cells = &image.at(row, 1);
  const int pen = known_.pen.draws;
  char* text = nullptr;
  if constexpr (Out::kBuilds) text = out.room();
  std::size_t size = 0;
  auto gather = [&](const Cell& cell) {
    const Utf8Glyph& glyph = kUtf8Glyphs[cell.glyph];
    if constexpr (Out::kBuilds) std::memcpy(text + size, glyph.bytes.data(), 4);
    size += glyph.size;
  };
  int end = from;
  while (end <= last) {
    const Cell& cell = cells[end - 1];
    if (base[end - 1] == cell) {
      // A gap of one cell, the commonest (a blank between words), is no longer than a CUF over
      // it (three bytes, the longest glyph): written when the pen draws it.
      if (end < last && !(base[end] == cells[end]) && drawnBy(cell) == pen) {
        gather(cell);
        ++end;
        continue;
      }
      int next = end + 1;
      while (next <= last && next - end <= kLongestRewrittenGap &&
             base[next - 1] == cells[next - 1])
        ++next;
      if (next > last || next - end > kLongestRewrittenGap) break;
      const std::size_t before = size;
      int c = end;
      while (c < next && drawnBy(cells[c - 1]) == pen) gather(cells[c++ - 1]);
      if (c < next || size - before > rightwardMoveSize(end, next)) {
        size = before;
        break;
      }
      end = next;
      continue;
    }
    if (drawnBy(cell) != pen || (end > writeUntil && erasable(cell))) break;
    gather(cell);
    ++end;
  }
  if (end == from) return from - 1;
  if constexpr (Out::kBuilds) {
    out.keep(size);
    std::memcpy(&shown(row, from), cells + (from - 1),
                sizeof(Cell) * static_cast<std::size_t>(end - from));
  } else {
    out.addCount(size);
  }
  // After the terminal's last column the cursor waits for the wrap: its column is not known,
  // and the next move sets it absolutely, so the last cell of the last row never scrolls.
  known_.cursor.column = end - 1 < columns_ ? end : 0;
  return end - 1;
}

template <class Out>
void Renderer::writeDrawnCells(const ScreenImage& image, int row, int from, int to, Out& out) {
  if (from >= to) return;
  const Cell* cells = &image.at(row, from);
  const auto count = static_cast<std::size_t>(to - from);
  if constexpr (Out::kBuilds) {
    // Gathered in place: a row's glyphs are at most three bytes each.
    char* text = out.room();
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // All four bytes are copied and only the glyph's kept: the next glyph lands over the rest.
      const Utf8Glyph& glyph = kUtf8Glyphs[cells[i].glyph];
      std::memcpy(text + size, glyph.bytes.data(), glyph.bytes.size());
      size += glyph.size;
    }
    out.keep(size);
    std::memcpy(&shown(row, from), cells, sizeof(Cell) * count);
  } else {
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i) size += cp437ToUtf8(cells[i].glyph).size();
    out.addCount(size);
  }
  known_.cursor.column = to - 1 < columns_ ? to : 0;
}

template <class Out>
bool Renderer::eraseRunIfCheaper(const ScreenImage& image, int row, int column, const Cell* base,
                                 int& end, Out& out) {
  // The run of the same blank from the cursor: erased by ECH, or by EL where it is the row's
  // tail and the terminal is no wider than the area, or written; whichever is shorter, up to the
  // next cell to change after it.
  const Cell* cells = &image.at(row, 1);
  const Cell& blank = cells[column - 1];
  end = nextOther(cells, blank, column + 1, kColumns) - 1;
  setPen(blank, out);  // both ways need it
  // A run of three blanks or fewer that ends where a change follows is written in three bytes or
  // fewer: no erase is shorter.
  if (end - column < 3 && end < kColumns && !(base[end - 1] == blank) && !(base[end] == cells[end]))
    return false;

  // Writing: each changed blank, and the unchanged ones between them where that is shorter than
  // a move over them (a blank is one byte, and the pen draws it). Past kLongestErase it is
  // longer than erasing whatever follows.
  std::size_t writing = 0;
  int last = column;  // the last blank written
  for (int c = column; c <= end && writing <= kLongestErase; ++c) {
    if (base[c - 1] == blank) continue;
    const int gap = c - last - 1;
    writing += (gap > 0 ? std::min(static_cast<std::size_t>(gap), csiSize(gap)) : 0) + 1;
    last = c;
  }
  // EL is CSI K; ECH is CSI n X, its count left out for one cell.
  const bool tail = end == kColumns && columns_ == kColumns;
  const int count = end - column + 1;
  if (writing <= kLongestErase) {
    const int next = nextDifference(cells, base, end + 1, kColumns);
    const bool more = next <= kColumns;
    if (more) writing += stepBytes(image, row, last + 1, next);
    if (writing <= 3) return false;  // no erase is shorter than three bytes
    const std::size_t erase = tail ? kRowTailEraseSize : csiSize(count);
    if (erase + (more ? stepBytes(image, row, column, next) : 0) >= writing) return false;
  }
  if (tail) {
    out.add("\x1b[K");
  } else {
    out.add("\x1b[");
    if (count >= 10) out.add(static_cast<char>('0' + count / 10));
    if (count > 1) out.add(static_cast<char>('0' + count % 10));
    out.add('X');
  }
  if constexpr (Out::kBuilds)
    fillCells(&shown(row, column), static_cast<std::size_t>(count), blank);
  return true;
}

std::size_t Renderer::stepBytes(const ScreenImage& image, int row, int from, int to) const {
  // From column `from` of the row to column `to`: a move, or the cells between written again.
  if (from == to) return 0;
  const std::size_t move = from <= columns_ ? rightwardMoveSize(from, to)
                                            : cheapestMoveSize(CursorSpot{row, 0}, row, to);
  return std::min(move, gapBytes(image, row, from <= columns_ ? from : 0, to, move));
}

std::size_t Renderer::gapBytes(const ScreenImage& image, int row, int from, int to,
                               std::size_t limit) const {
  // Every glyph is a byte at least.
  if (from == 0 || from >= to || static_cast<std::size_t>(to - from) > limit) return kImpossible;
  std::size_t bytes = 0;
  for (int c = from; c < to; ++c) {
    const Cell& cell = image.at(row, c);
    if (!penDraws(cell)) return kImpossible;
    bytes += cp437ToUtf8(cell.glyph).size();
    if (bytes > limit) return kImpossible;
  }
  return bytes;
}

template <class Out>
void Renderer::reach(const ScreenImage& image, int row, int column, Out& out) {
  // Writing the unchanged cells up to the next change again is sometimes shorter than a move.
  const CursorSpot cursor = known_.cursor;
  const bool rightward = cursor.row == row && cursor.column != 0 && cursor.column < column;
  if (rightward) {
    const std::size_t move = rightwardMoveSize(cursor.column, column);
    if (gapBytes(image, row, cursor.column, column, move) <= move) {
      writeDrawnCells(image, row, cursor.column, column, out);
      return;
    }
  }
  // A move built is measured as it is made; rightwards on a row, CUF is the shortest.
  if constexpr (Out::kBuilds)
    out.add(cheapestMove(cursor, row, column));
  else
    out.addCount(rightward ? rightwardMoveSize(cursor.column, column)
                           : cheapestMoveSize(cursor, row, column));
  known_.cursor = CursorSpot{row, column};
}

template <class Out>
void Renderer::moveTo(int row, int column, Out& out) {
  if constexpr (Out::kBuilds)
    out.add(cheapestMove(known_.cursor, row, column));
  else
    out.addCount(cheapestMoveSize(known_.cursor, row, column));
  known_.cursor = CursorSpot{row, column};
}

template <class Out>
void Renderer::changePen(const Cell& cell, Out& out) {
  const Pen& pen = known_.pen;
  const int foreground = foregroundOf(cell);
  const int background = backgroundOf(cell);
  const int blink = blinkOf(cell);
  const bool newForeground = pen.foreground != foreground;
  const bool newBackground = pen.background != background;
  const bool newBlink = pen.blink != blink;
  const render_costs::PenChange change =
      render_costs::penChange(newForeground, newBackground, newBlink, blink != 0);
  const bool reset = change.reset;
  if constexpr (Out::kBuilds) {
    // Made in place: a reset and three codes of two digits at most.
    char* text = out.room();
    std::size_t size = 2;
    text[0] = '\x1b';
    text[1] = '[';
    auto add = [&](int code) {
      if (size > 2) text[size++] = ';';
      if (code >= 10) text[size++] = static_cast<char>('0' + code / 10);
      text[size++] = static_cast<char>('0' + code % 10);
    };
    if (reset) add(0);
    if (reset || newForeground) add(foregroundCode(foreground));
    if (reset || newBackground) add(backgroundCode(background));
    if (reset ? blink != 0 : newBlink) add(blink ? 5 : 25);
    text[size++] = 'm';
    out.keep(size);
  } else {
    out.addCount(change.size);
  }
  known_.pen = Pen{foreground, background, blink};
}

void Renderer::showCursor(const ScreenImage& image, std::string& out) {
  // Column 81, the pending wrap, shows on column 80.
  AppendedBytes bytes(out);
  moveTo(std::clamp(image.cursorRow, 1, shownRows()), std::clamp(image.cursorColumn, 1, kColumns),
         bytes);
  int shape = image.cursorShape == CursorShape::Underline ? 4 : 2;  // steady underline, block
  if (cursorShape_ != shape) {
    bytes.add("\x1b[");
    bytes.add(static_cast<char>('0' + shape));
    bytes.add(" q");
    cursorShape_ = shape;
  }
  if (cursorVisible_ != 1) {
    bytes.add("\x1b[?25h");
    cursorVisible_ = 1;
  }
}

}  // namespace peldor
