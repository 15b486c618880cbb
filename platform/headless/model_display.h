// SPDX-License-Identifier: GPL-3.0-or-later
// The display of headless runs: the console's own model is the picture; this only counts updates
// and lets a test look at every image shown, and at the rows it was told had changed.
#pragma once

#include <functional>

#include "platform/devices.h"

namespace peldor {

class ModelDisplay : public Display {
 public:
  void show(const ScreenImage& image, RowSet changed) override {
    ++updates;
    lastChanged = changed;
    if (onShow) onShow(image);
  }

  std::size_t updates = 0;
  RowSet lastChanged;
  std::function<void(const ScreenImage&)> onShow;
};

}  // namespace peldor
