// SPDX-License-Identifier: GPL-3.0-or-later
// The square wave: sample n lies in half-period floor(2 f n / rate); even halves are high.
#include "platform/terminal/square_wave.h"

namespace peldor {

void fillSquareWave(std::int16_t* samples, std::size_t count, std::int64_t position,
                    int frequencyHz, int sampleRate, std::int16_t amplitude) {
  bool audible = frequencyHz > 0 && 2 * static_cast<std::int64_t>(frequencyHz) <= sampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    if (!audible) {
      samples[i] = 0;
      continue;
    }
    std::int64_t n = position + static_cast<std::int64_t>(i);
    std::int64_t half = 2 * frequencyHz * n / sampleRate;
    samples[i] = half % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
}

}  // namespace peldor
