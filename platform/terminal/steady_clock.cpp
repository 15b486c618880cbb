// SPDX-License-Identifier: GPL-3.0-or-later
// SteadyClock: CLOCK_MONOTONIC, the clock of std::chrono::steady_clock.
#include "platform/terminal/steady_clock.h"

#include <time.h>

#include <cstdint>

namespace peldor {

// The clock std::chrono::steady_clock reads, read here at first hand: one call fewer, and no
// page of the C++ library touched for it.
Nanos SteadyClock::now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return Nanos{static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec};
}

}  // namespace peldor
