// SPDX-License-Identifier: GPL-3.0-or-later
// The table's rows come back from the spool as they went in, in memory or from its temporary
// file: rows cut across the file's read blocks, and a chunk of rows larger than the bound.
#include "cli/row_spool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace peldor::cli {
namespace {

// Rows of lengths that do not divide the read block, some empty, with cell ends inside.
std::vector<std::string> rowsOf(std::size_t count) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < count; ++i)
    rows.push_back(i % 97 == 0 ? "" : std::to_string(i) + std::string(i % 131, '\0') + "|");
  return rows;
}

std::vector<std::string> throughSpool(const std::vector<std::string>& rows, std::size_t heldBytes,
                                      std::size_t perChunk) {
  RowSpool spool(heldBytes);
  std::string chunk;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    chunk += rows[i] + '\n';
    if ((i + 1) % perChunk == 0 || i + 1 == rows.size()) {
      spool.append(chunk);
      chunk.clear();
    }
  }
  std::vector<std::string> back;
  spool.forEachRow([&](std::string_view row) { back.emplace_back(row); });
  return back;
}

TEST(RowSpool, GivesBackEveryRowInOrderHeldOrSpilled) {
  const std::vector<std::string> rows = rowsOf(5000);  // some 400 kB: many read blocks
  const struct {
    std::size_t heldBytes;
    std::size_t perChunk;
  } cases[] = {
      {RowSpool::kHeldBytes, 8},  // all in memory
      {10'000, 8},                // spilled now and then
      {100, 8},                   // each chunk larger than the bound: straight to the file
      {0, 1},
  };
  for (const auto& [heldBytes, perChunk] : cases) {
    SCOPED_TRACE(heldBytes);
    EXPECT_EQ(throughSpool(rows, heldBytes, perChunk), rows);
  }
}

}  // namespace
}  // namespace peldor::cli
