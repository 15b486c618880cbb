// SPDX-License-Identifier: GPL-3.0-or-later
// The display of benchmark sessions: renders every image it is shown into terminal bytes with the
// terminal's own Renderer, as the terminal device does before its write(), and counts them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/terminal/renderer.h"

namespace peldor::bench {

class RenderingDisplay : public Display {
 public:
  void show(const ScreenImage& image, RowSet changed) override {
    bytes_.clear();
    renderer_.render(image, changed, bytes_);
    ++updates;
    bytesWritten += bytes_.size();
    if (onShow) onShow(image, bytes_);
  }

  std::uint64_t updates = 0;
  std::uint64_t bytesWritten = 0;
  // Sees each image with the bytes rendered for it.
  std::function<void(const ScreenImage&, std::string_view)> onShow;

 private:
  Renderer renderer_;
  std::string bytes_;
};

// Tones that make no sound and keep no record: the console still times them on the clock.
class SilentTones : public ToneOutput {
 public:
  void start(int, Nanos) override {}
  void stop() override {}
  void bell() override {}
};

}  // namespace peldor::bench
