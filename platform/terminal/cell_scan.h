// SPDX-License-Identifier: GPL-3.0-or-later
// Where two rows of cells differ, found several cells at a time: by SSE2, which every x86-64
// processor has, and elsewhere (the web build) by eight bytes at a time. The renderer looks at
// every changed row this way two or three times a render, so the scan is worth its own code.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/screen_image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace peldor {
namespace cell_scan {

static_assert(sizeof(Cell) == 4 && kColumns % 8 == 0, "a row is scanned eight cells at a time");

// Eight bytes at a time. Little-endian: the lowest set bit of a difference is in the first cell
// that differs, the highest in the last.
namespace portable {

inline std::uint64_t twoCells(const Cell* cells) {
  std::uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}

inline int nextDifference(const Cell* a, const Cell* b, int from, int last) {
  int i = from - 1;  // cells are counted from 0 here
  for (; i + 2 <= last; i += 2) {
    const std::uint64_t difference = twoCells(a + i) ^ twoCells(b + i);
    if (difference != 0) return i + __builtin_ctzll(difference) / 32 + 1;
  }
  if (i < last && !(a[i] == b[i])) return i + 1;
  return last + 1;
}

inline int lastDifference(const Cell* a, const Cell* b) {
  for (int i = kColumns - 2; i >= 0; i -= 2) {
    const std::uint64_t difference = twoCells(a + i) ^ twoCells(b + i);
    if (difference != 0) return i + (63 - __builtin_clzll(difference)) / 32 + 1;
  }
  return 0;
}

inline int nextOther(const Cell* cells, Cell cell, int from, int last) {
  for (int i = from - 1; i < last; ++i)
    if (!(cells[i] == cell)) return i + 1;
  return last + 1;
}

// Cells taken in runs of the same cell, each run at once.
template <class Take>
class RunsOfCells {
 public:
  explicit RunsOfCells(Take& take) : take_(take) {}
  ~RunsOfCells() {
    if (count_ > 0) take_(Cell::ofWord(word_), count_);
  }
  RunsOfCells(const RunsOfCells&) = delete;
  RunsOfCells& operator=(const RunsOfCells&) = delete;
  void add(std::uint32_t word, int count) {
    if (word != word_ && count_ > 0) {
      take_(Cell::ofWord(word_), count_);
      count_ = 0;
    }
    word_ = word;
    count_ += count;
  }

 private:
  Take& take_;
  std::uint32_t word_ = 0;
  int count_ = 0;
};

template <class Take>
void forEachChangedMatching(const Cell* cells, const Cell* others, std::uint32_t mask,
                            std::uint32_t value, int from, int last, Take take) {
  RunsOfCells<Take> runs(take);
  for (int i = from - 1; i < last; ++i)
    if (!(cells[i] == others[i]) && (cells[i].word() & mask) == value) runs.add(cells[i].word(), 1);
}

inline int sameWords(const std::uint32_t* a, const std::uint32_t* b, int count) {
  int same = 0;
  for (int i = 0; i < count; ++i) same += a[i] == b[i] ? 1 : 0;
  return same;
}

}  // namespace portable

#if defined(__SSE2__)
namespace sse2 {

inline __m128i fourCells(const Cell* cells) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
}
// Four bits, one for each of four cells, set where the two rows hold the same cell.
inline unsigned sameOfFour(const Cell* a, const Cell* b) {
  const __m128i same = _mm_cmpeq_epi32(fourCells(a), fourCells(b));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(same)));
}
// Whether eight cells from each row are all the same.
inline bool sameEight(const Cell* a, const Cell* b) {
  const __m128i low = _mm_cmpeq_epi32(fourCells(a), fourCells(b));
  const __m128i high = _mm_cmpeq_epi32(fourCells(a + 4), fourCells(b + 4));
  return _mm_movemask_epi8(_mm_and_si128(low, high)) == 0xFFFF;
}

inline int nextDifference(const Cell* a, const Cell* b, int from, int last) {
  int i = from - 1;
  for (; i + 8 <= last; i += 8) {
    if (sameEight(a + i, b + i)) continue;
    const unsigned low = sameOfFour(a + i, b + i);
    if (low != 0xF) return i + __builtin_ctz(~low) + 1;
    return i + 4 + __builtin_ctz(~sameOfFour(a + i + 4, b + i + 4)) + 1;
  }
  if (i + 4 <= last) {
    const unsigned four = sameOfFour(a + i, b + i);
    if (four != 0xF) return i + __builtin_ctz(~four) + 1;
    i += 4;
  }
  for (; i < last; ++i)
    if (!(a[i] == b[i])) return i + 1;
  return last + 1;
}

inline int lastDifference(const Cell* a, const Cell* b) {
  for (int i = kColumns - 8; i >= 0; i -= 8) {
    if (sameEight(a + i, b + i)) continue;
    const unsigned high = ~sameOfFour(a + i + 4, b + i + 4) & 0xF;
    if (high != 0) return i + 4 + (31 - __builtin_clz(high)) + 1;
    return i + (31 - __builtin_clz(~sameOfFour(a + i, b + i) & 0xF)) + 1;
  }
  return 0;
}

inline int nextOther(const Cell* cells, Cell cell, int from, int last) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(cell.word()));
  int i = from - 1;
  for (; i + 4 <= last; i += 4) {
    const __m128i same = _mm_cmpeq_epi32(fourCells(cells + i), four);
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(same))) & 0xF;
    if (other != 0) return i + __builtin_ctz(other) + 1;
  }
  return portable::nextOther(cells, cell, i + 1, last);
}

template <class Take>
void forEachChangedMatching(const Cell* cells, const Cell* others, std::uint32_t mask,
                            std::uint32_t value, int from, int last, Take take) {
  const __m128i masks = _mm_set1_epi32(static_cast<int>(mask));
  const __m128i values = _mm_set1_epi32(static_cast<int>(value));
  portable::RunsOfCells<Take> runs(take);
  int i = from - 1;
  for (; i + 4 <= last; i += 4) {
    const __m128i four = fourCells(cells + i);
    const __m128i same = _mm_cmpeq_epi32(four, fourCells(others + i));
    const __m128i matching = _mm_cmpeq_epi32(_mm_and_si128(four, masks), values);
    const auto hits =
        static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(same, matching))));
    if (hits == 0) continue;
    const __m128i first = _mm_shuffle_epi32(four, 0);
    if (hits == 0xF && _mm_movemask_epi8(_mm_cmpeq_epi32(four, first)) == 0xFFFF) {
      runs.add(cells[i].word(), 4);
      continue;
    }
    for (unsigned rest = hits; rest != 0; rest &= rest - 1)
      runs.add(cells[i + __builtin_ctz(rest)].word(), 1);
  }
  for (; i < last; ++i)
    if (!(cells[i] == others[i]) && (cells[i].word() & mask) == value) runs.add(cells[i].word(), 1);
}

inline int sameWords(const std::uint32_t* a, const std::uint32_t* b, int count) {
  constexpr int kBitsOfFour[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  int same = 0;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    same += kBitsOfFour[_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, y)))];
  }
  return same + portable::sameWords(a + i, b + i, count - i);
}

}  // namespace sse2
namespace fastest = sse2;
#else
namespace fastest = portable;
#endif

}  // namespace cell_scan

// The first column from `from` to `last` (1 to 80) in which two rows differ, or last + 1.
inline int nextDifference(const Cell* a, const Cell* b, int from, int last) {
  return cell_scan::fastest::nextDifference(a, b, from, last);
}

// The last column in which two whole rows differ, or 0 where they are the same.
inline int lastDifference(const Cell* a, const Cell* b) {
  return cell_scan::fastest::lastDifference(a, b);
}

// The first column from `from` to `last` whose cell is not `cell`, or last + 1.
inline int nextOther(const Cell* cells, Cell cell, int from, int last) {
  return cell_scan::fastest::nextOther(cells, cell, from, last);
}

// Calls take(cell, n) for the cells from `from` to `last` that differ from the other row's and,
// masked by `mask`, are `value`, in order: n of the same cell at once, for each run of it.
template <class Take>
void forEachChangedMatching(const Cell* cells, const Cell* others, std::uint32_t mask,
                            std::uint32_t value, int from, int last, Take take) {
  cell_scan::fastest::forEachChangedMatching(cells, others, mask, value, from, last, take);
}

// How many of `count` words are the same in two arrays (the renderer's samples of rows).
inline int sameWords(const std::uint32_t* a, const std::uint32_t* b, int count) {
  return cell_scan::fastest::sameWords(a, b, count);
}

}  // namespace peldor
