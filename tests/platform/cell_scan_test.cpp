// SPDX-License-Identifier: GPL-3.0-or-later
// The row scans, the one this machine uses and the portable one of the web build, against a
// plain cell-by-cell scan: every range of columns over rows differing in one, two or no cells,
// in each byte of a cell; the end of a run of one cell; the changed cells of one kind; and the
// words two arrays share.
#include "platform/terminal/cell_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace peldor {
namespace {

using Row = std::array<Cell, kColumns>;

int plainNext(const Row& a, const Row& b, int from, int last) {
  for (int c = from; c <= last; ++c)
    if (!(a[static_cast<std::size_t>(c - 1)] == b[static_cast<std::size_t>(c - 1)])) return c;
  return last + 1;
}

int plainLast(const Row& a, const Row& b) {
  for (int c = kColumns; c >= 1; --c)
    if (!(a[static_cast<std::size_t>(c - 1)] == b[static_cast<std::size_t>(c - 1)])) return c;
  return 0;
}

// Rows the same as `base` but in the cells of the given columns, each in one of its bytes.
std::vector<Row> rowsDifferingIn(const Row& base, const std::vector<int>& columns) {
  std::vector<Row> rows;
  for (int byte = 0; byte < 3; ++byte) {
    Row row = base;
    for (const int c : columns) {
      Cell& cell = row[static_cast<std::size_t>(c - 1)];
      (byte == 0 ? cell.glyph : byte == 1 ? cell.foreground : cell.background) ^= 1;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CellScan, FindsTheFirstAndLastDifferenceAsCellByCell) {
  Row base;
  base.fill(Cell{' ', 7, 1});
  std::vector<std::vector<int>> differences = {{}};
  for (int c = 1; c <= kColumns; ++c) {
    differences.push_back({c});
    differences.push_back({c, kColumns + 1 - c});
  }
  int checked = 0;
  for (const auto& columns : differences) {
    for (const Row& row : rowsDifferingIn(base, columns)) {
      const int last = plainLast(base, row);
      ASSERT_EQ(lastDifference(base.data(), row.data()), last);
      ASSERT_EQ(cell_scan::portable::lastDifference(base.data(), row.data()), last);
      for (int from = 1; from <= kColumns; ++from) {
        for (int to = from - 1; to <= kColumns; ++to) {
          const int next = plainNext(base, row, from, to);
          ASSERT_EQ(nextDifference(base.data(), row.data(), from, to), next) << from << " " << to;
          ASSERT_EQ(cell_scan::portable::nextDifference(base.data(), row.data(), from, to), next)
              << from << " " << to;
          // Of a row of one cell: where the other row differs, it holds another.
          ASSERT_EQ(nextOther(row.data(), base[0], from, to), next) << from << " " << to;
          ASSERT_EQ(cell_scan::portable::nextOther(row.data(), base[0], from, to), next)
              << from << " " << to;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 1'000'000);
}

TEST(CellScan, TakesEachChangedCellOfAKindOnceInOrder) {
  // Blanks of two colours in runs of several lengths, text between, over a row that holds the
  // same in places.
  Row row;
  Row other;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const std::size_t run = i % 13;
    row[i] = run < 7 ? Cell{' ', 7, 1} : run < 9 ? Cell{'x', 7, 1} : Cell{' ', 0, 4};
    other[i] = i % 5 == 0 ? row[i] : Cell{'o', 7, 0};
  }
  for (int from = 1; from <= kColumns; ++from) {
    for (int last = from - 1; last <= kColumns; ++last) {
      std::vector<std::uint32_t> expected;
      for (int c = from; c <= last; ++c) {
        const Cell cell = row[static_cast<std::size_t>(c - 1)];
        if (!(cell == other[static_cast<std::size_t>(c - 1)]) && cell.glyph == ' ')
          expected.push_back(cell.word());
      }
      // Every cell taken, as often as it was counted.
      std::vector<std::uint32_t> fastest;
      std::vector<std::uint32_t> portable;
      auto into = [](std::vector<std::uint32_t>& words) {
        return [&words](Cell cell, int n) {
          words.insert(words.end(), static_cast<std::size_t>(n), cell.word());
        };
      };
      forEachChangedMatching(row.data(), other.data(), 0xFF, ' ', from, last, into(fastest));
      cell_scan::portable::forEachChangedMatching(row.data(), other.data(), 0xFF, ' ', from, last,
                                                  into(portable));
      ASSERT_EQ(fastest, expected) << from << " " << last;
      ASSERT_EQ(portable, expected) << from << " " << last;
    }
  }
}

TEST(CellScan, CountsTheWordsTwoArraysShare) {
  std::vector<std::uint32_t> a(30);
  std::vector<std::uint32_t> b(30);
  std::uint32_t seed = 7;
  for (std::size_t i = 0; i < a.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    a[i] = seed >> 28;
    b[i] = (seed >> 20) % 3 == 0 ? a[i] : a[i] + 1;
  }
  for (int count = 0; count <= 30; ++count) {
    int same = 0;
    for (int i = 0; i < count; ++i)
      same += a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(i)];
    ASSERT_EQ(sameWords(a.data(), b.data(), count), same) << count;
    ASSERT_EQ(cell_scan::portable::sameWords(a.data(), b.data(), count), same) << count;
  }
  EXPECT_GT(sameWords(a.data(), b.data(), 30), 0);
  EXPECT_LT(sameWords(a.data(), b.data(), 30), 30);
}

}  // namespace
}  // namespace peldor
