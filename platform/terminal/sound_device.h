// SPDX-License-Identifier: GPL-3.0-or-later
// The ALSA sound device as the tone output's thread drives it: opened non-blocking at the first
// tone, filled with the square wave as it drains, given up quietly when it cannot be had.
#pragma once

#include <poll.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ALSA's handle, declared as <alsa/pcm.h> declares it: a build without ALSA has no such header.
typedef struct _snd_pcm snd_pcm_t;

namespace peldor {

// Without ALSA at build time, this is the silent device: never available, every tone unheard.
class SoundDevice {
 public:
  static constexpr int kSampleRate = 48000;

  explicit SoundDevice(std::string name) : name_(std::move(name)) {}
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Starts a tone of `frames` samples, in place of one that is playing; opens the device first.
  void start(int frequencyHz, std::int64_t frames);
  // Silences the device at once.
  void stop();
  // Writes as much of the tone as the device takes now, without waiting.
  void fill();
  // Appends the descriptors that poll() watches for room in the device.
  void pollDescriptors(std::vector<pollfd>& fds);

  bool playing() const { return pcm_ != nullptr && framesLeft_ > 0; }
  bool available() const { return !unavailable_; }

 private:
  void open();
  void giveUp();

  std::string name_;
  snd_pcm_t* pcm_ = nullptr;
  bool unavailable_ = false;
  bool triedToOpen_ = false;
  int frequencyHz_ = 0;
  std::int64_t framesLeft_ = 0;
  std::int64_t position_ = 0;
  int stalls_ = 0;
  std::array<std::int16_t, 4096> samples_{};
};

}  // namespace peldor
