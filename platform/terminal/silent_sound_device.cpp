// SPDX-License-Identifier: GPL-3.0-or-later
// SoundDevice in a program built without ALSA: there is no device to open, so it is unavailable
// from the first tone on and every tone is silent; the console's timing holds without sound.
#include "platform/terminal/sound_device.h"

namespace peldor {

SoundDevice::~SoundDevice() = default;

void SoundDevice::start(int, std::int64_t) {
  unavailable_ = true;
}

void SoundDevice::stop() {
  framesLeft_ = 0;
}

void SoundDevice::fill() {}

void SoundDevice::pollDescriptors(std::vector<pollfd>&) {}

}  // namespace peldor
