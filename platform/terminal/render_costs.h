// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's cost model: the sizes of the sequences it may write, counted before any is
// built, so that two ways of drawing can be weighed and only the shorter built. Every size here
// must be the size of the bytes the renderer then builds for the same thing.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

namespace peldor::render_costs {

// A size no way of drawing reaches: the way cannot draw the cells at all.
inline constexpr std::size_t kImpossible = std::numeric_limits<std::size_t>::max();

// The digits of a count of cells, 1 to 80, without division.
constexpr std::size_t digitsOf(int count) {
  return count < 10 ? 1 : 2;
}

// The size of CSI n C and its kin (ECH among them), the count left out for one.
constexpr std::size_t csiSize(int count) {
  return count == 1 ? 3 : 3 + digitsOf(count);
}

// The size of the cheapest move from one known column of a row to a later one: CUF (CHA and CR
// with CUF are never shorter).
constexpr std::size_t rightwardMoveSize(int from, int to) {
  return csiSize(to - from);
}

// EL, CSI K.
inline constexpr std::size_t kRowTailEraseSize = 3;

// The longest erase of a run with the step after it to the next change: an ECH of two digits,
// and a CUF of two digits from the run's start (no step from there is longer).
inline constexpr std::size_t kLongestErase = 5 + 5;

// The most unchanged cells worth writing again rather than moving over: every cell is a byte at
// least, and a CUF over 2 to 9 cells is 4 bytes.
inline constexpr int kLongestRewrittenGap = 4;

// A change of the pen's colours and blink. Every colour code has two digits, blink 5 one and its
// end 25 two; the parameters are parted by semicolons, inside CSI and m.
struct PenChange {
  bool reset = false;  // SGR 0 and the whole pen: shorter than the changes alone
  std::size_t size = 0;
};
constexpr PenChange penChange(bool newForeground, bool newBackground, bool newBlink, bool blink) {
  const std::size_t changesSize =
      (newForeground ? 3 : 0) + (newBackground ? 3 : 0) + (newBlink ? (blink ? 2 : 3) : 0) - 1;
  const std::size_t resetSize = blink ? 9 : 7;
  const bool reset = resetSize < changesSize;
  return {reset, 3 + (reset ? resetSize : changesSize)};
}

// Where the bytes of a way of drawing go when it is only weighed: they are counted, not built.
class CountedBytes {
 public:
  static constexpr bool kBuilds = false;
  void add(char) { ++size_; }
  void add(std::string_view bytes) { size_ += bytes.size(); }
  void addCount(std::size_t count) { size_ += count; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_ = 0;
};

}  // namespace peldor::render_costs
