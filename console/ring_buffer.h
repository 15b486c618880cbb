// SPDX-License-Identifier: GPL-3.0-or-later
// A first-in, first-out queue of fixed capacity in place: the key queues and the type-ahead
// buffer, which a step boundary touches without ever allocating.
#pragma once

#include <array>
#include <cstddef>

namespace peldor {

template <typename T, std::size_t Capacity>
class RingBuffer {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == Capacity; }
  std::size_t size() const { return size_; }
  static constexpr std::size_t capacity() { return Capacity; }

  const T& front() const { return items_[first_]; }
  // The caller makes sure there is room.
  void push_back(const T& item) {
    items_[(first_ + size_) & kMask] = item;
    ++size_;
  }
  void pop_front() {
    first_ = (first_ + 1) & kMask;
    --size_;
  }
  void clear() {
    first_ = 0;
    size_ = 0;
  }
  // Takes out the first item equal to `item`, keeping the order of the others.
  void remove(const T& item) {
    std::size_t i = 0;
    while (i < size_ && !(at(i) == item)) ++i;
    if (i == size_) return;
    for (; i + 1 < size_; ++i) at(i) = at(i + 1);
    --size_;
  }

 private:
  static constexpr std::size_t kMask = Capacity - 1;
  T& at(std::size_t i) { return items_[(first_ + i) & kMask]; }

  std::array<T, Capacity> items_{};
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

}  // namespace peldor
