// SPDX-License-Identifier: GPL-3.0-or-later
// SteadyClock: CLOCK_MONOTONIC through std::chrono.
#include "platform/terminal/steady_clock.h"

#include <chrono>

namespace peldor {

Nanos SteadyClock::now() {
  return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace peldor
