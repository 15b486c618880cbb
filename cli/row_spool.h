// SPDX-License-Identifier: GPL-3.0-or-later
// A table's rows held until every row is measured, in bounded memory: up to a bound in memory,
// beyond it in an unnamed temporary file in $TMPDIR (or /tmp), which the system removes when the
// spool closes it or the run ends however it ends. The rows come back in the order they came.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace peldor::cli {

class RowSpool {
 public:
  // A few megabytes: a table of tens of thousands of rows stays in memory.
  static constexpr std::size_t kHeldBytes = std::size_t{4} << 20;

  explicit RowSpool(std::size_t heldBytes = kHeldBytes);
  RowSpool(const RowSpool&) = delete;
  RowSpool& operator=(const RowSpool&) = delete;
  ~RowSpool();

  // Rows, each ended by '\n'. Throws RunFailure when the temporary file cannot be made or
  // written.
  void append(std::string_view rows);
  // Gives each row in turn, without its '\n', once. Throws RunFailure when the temporary file
  // cannot be read back whole.
  void forEachRow(const std::function<void(std::string_view)>& row);

 private:
  void open();
  void write(std::string_view rows);
  void spill();

  std::size_t heldBytes_;
  std::string held_;
  int descriptor_ = -1;
  std::string folder_;       // where the temporary file is, for the messages
  std::size_t spilled_ = 0;  // bytes in the temporary file
};

}  // namespace peldor::cli
