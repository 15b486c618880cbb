// SPDX-License-Identifier: GPL-3.0-or-later
// Work over the indices 0 to count - 1 on a pool of standard threads that take the next chunk
// of indices from one shared counter, so that chunks of unequal cost keep every thread busy to
// the end. Each index is done once, by one thread; the caller's results go by index, so their
// order never depends on the threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace peldor::circuit {

// `threads` 0 is one per core. `work(i)` must be safe to call from many threads at once.
template <typename Work>
void forEachIndex(std::size_t count, unsigned threads, std::size_t chunk, const Work& work) {
  std::atomic<std::size_t> next = 0;
  const auto take = [&] {
    for (std::size_t first = next.fetch_add(chunk); first < count; first = next.fetch_add(chunk)) {
      const std::size_t last = std::min(count, first + chunk);
      for (std::size_t i = first; i < last; ++i) work(i);
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t chunks = (count + chunk - 1) / chunk;
  const std::size_t pool = std::clamp<std::size_t>(chunks, 1, threads == 0 ? cores : threads);
  std::vector<std::thread> helpers;  // not jthread: the WebAssembly build's library has none
  helpers.reserve(pool - 1);
  for (std::size_t t = 1; t < pool; ++t) helpers.emplace_back(take);
  take();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace peldor::circuit
