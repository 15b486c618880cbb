// SPDX-License-Identifier: GPL-3.0-or-later
// A clock that moves only when told, so that timed behaviour runs instantly in tests.
#pragma once

#include "platform/devices.h"

namespace peldor {

class VirtualClock : public Clock {
 public:
  Nanos now() override { return now_; }
  void advanceTo(Nanos time) {
    if (time > now_) now_ = time;
  }

 private:
  Nanos now_{0};
};

}  // namespace peldor
