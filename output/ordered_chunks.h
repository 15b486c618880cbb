// SPDX-License-Identifier: GPL-3.0-or-later
// Work cut into chunks, made on a pool of standard threads and taken in order on the calling
// thread: the workers compute and format their own rows, the caller writes them. At most a few
// chunks per thread are made ahead of the one being taken, so memory stays bounded however many
// chunks there are. The first exception of a worker, or of the taker, stops the others and is
// thrown again from here once every thread has stopped.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace peldor::output {

// `make(chunk)` gives chunk number `chunk` of `chunks` (a value of type Chunk) and must be safe
// to call from many threads at once; `take(Chunk&&)` gets them in order. `threads` 0 is one per
// core; with one thread, or one chunk, everything runs on the calling thread.
template <typename Chunk, typename Make, typename Take>
void inOrderedChunks(std::size_t chunks, unsigned threads, const Make& make, const Take& take) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t pool = std::min<std::size_t>(chunks, threads == 0 ? cores : threads);
  if (pool <= 1) {
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) take(make(chunk));
    return;
  }
  const std::size_t window = 2 * pool;
  std::vector<std::optional<Chunk>> slots(window);
  std::mutex mutex;
  std::condition_variable made;
  std::condition_variable taken;
  std::size_t next = 0;     // the next chunk to make
  std::size_t waiting = 0;  // the next chunk to take
  bool stop = false;
  std::exception_ptr failure;

  const auto fail = [&](std::exception_ptr error) {
    const std::lock_guard lock(mutex);
    if (!failure) failure = error;
    stop = true;
    made.notify_all();
    taken.notify_all();
  };
  const auto work = [&] {
    for (;;) {
      std::size_t chunk;
      {
        std::unique_lock lock(mutex);
        taken.wait(lock, [&] { return stop || next >= chunks || next < waiting + window; });
        if (stop || next >= chunks) return;
        chunk = next++;
      }
      try {
        Chunk result = make(chunk);
        const std::lock_guard lock(mutex);
        slots[chunk % window].emplace(std::move(result));
        made.notify_all();
      } catch (...) {
        fail(std::current_exception());
        return;
      }
    }
  };

  std::vector<std::thread> workers;  // not jthread: the WebAssembly build's library has none
  workers.reserve(pool);
  try {
    for (std::size_t t = 0; t < pool; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // The system gave fewer threads than asked for: the ones it gave do the work, or with none
    // the calling thread does it all.
    if (workers.empty()) {
      for (std::size_t chunk = 0; chunk < chunks; ++chunk) take(make(chunk));
      return;
    }
  }
  try {
    for (; waiting < chunks;) {
      Chunk chunk;
      {
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return stop || slots[waiting % window].has_value(); });
        if (stop) break;
        chunk = std::move(*slots[waiting % window]);
        slots[waiting % window].reset();
        ++waiting;
        taken.notify_all();
      }
      take(std::move(chunk));
    }
  } catch (...) {
    fail(std::current_exception());
  }
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace peldor::output
