// SPDX-License-Identifier: GPL-3.0-or-later
// Chunks made on many threads are taken in order, each once, with only a few made ahead of the
// one taken; a failure in a worker or in the taker stops the run and comes out of it.
#include "output/ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace peldor::output {
namespace {

TEST(OrderedChunks, AreTakenInOrderWhateverOrderTheyAreMadeIn) {
  for (const unsigned threads : {1u, 2u, 7u}) {
    std::vector<std::size_t> taken;
    std::atomic<std::size_t> ahead = 0;
    std::size_t mostAhead = 0;
    inOrderedChunks<std::size_t>(
        300, threads,
        [&](std::size_t chunk) {
          // Later chunks are quicker, so they are ready before the ones the taker waits for.
          std::this_thread::sleep_for(std::chrono::microseconds(chunk % 7 == 0 ? 300 : 10));
          ++ahead;
          return chunk;
        },
        [&](std::size_t&& chunk) {
          mostAhead = std::max<std::size_t>(mostAhead, ahead--);
          taken.push_back(chunk);
        });
    ASSERT_EQ(taken.size(), 300u);
    for (std::size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], i) << threads;
    EXPECT_LE(mostAhead, 3 * threads) << "chunks made ahead of the taker";
  }
}

TEST(OrderedChunks, AFailureOfAWorkerOrTheTakerComesOut) {
  const auto run = [](std::size_t failingMake, std::size_t failingTake) {
    inOrderedChunks<int>(
        1000, 4,
        [&](std::size_t chunk) {
          if (chunk == failingMake) throw std::runtime_error("made");
          return static_cast<int>(chunk);
        },
        [&](int&& chunk) {
          if (static_cast<std::size_t>(chunk) == failingTake) throw std::runtime_error("taken");
        });
  };
  EXPECT_THROW(run(500, 2000), std::runtime_error);
  EXPECT_THROW(run(2000, 10), std::runtime_error);
  EXPECT_NO_THROW(run(2000, 2000));
}

}  // namespace
}  // namespace peldor::output
