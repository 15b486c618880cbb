// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock of a run: monotonic time, the same clock the keyboard's waits are timed by.
#pragma once

#include "platform/devices.h"

namespace peldor {

class SteadyClock : public Clock {
 public:
  Nanos now() override;
};

}  // namespace peldor
