// SPDX-License-Identifier: GPL-3.0-or-later
// The tone output through ALSA: a square wave of the tone's frequency for its duration, played by
// a sound thread of its own so that the program never waits for the sound device. The device is
// opened at the first tone; when it cannot be had, tones are silent and nothing is said.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/devices.h"

namespace peldor {

class AlsaToneOutput : public ToneOutput {
 public:
  // `bell` sounds the terminal's bell; `device` is the ALSA device name.
  explicit AlsaToneOutput(std::function<void()> bell, std::string device = "default");
  ~AlsaToneOutput() override;
  AlsaToneOutput(const AlsaToneOutput&) = delete;
  AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

  void start(int frequencyHz, Nanos duration) override;
  void stop() override;
  void bell() override { bell_(); }

 private:
  struct Request {
    int frequencyHz = 0;
    std::int64_t frames = 0;  // 0: stop
  };

  void post(Request request);
  void run();  // the sound thread

  std::function<void()> bell_;
  std::string device_;
  std::mutex mutex_;
  std::optional<Request> request_;  // the newest request the sound thread has not taken yet
  bool quit_ = false;
  int wakeFd_ = -1;
  std::thread thread_;
};

}  // namespace peldor
