// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of a square wave: the tone generator's sound, computed exactly from the sample
// position so that a tone can be written in pieces of any size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace peldor {

// Fills `count` mono samples from sample `position` on: +amplitude in the first half of each
// period, -amplitude in the second. A frequency of 0, or one the sample rate cannot carry (above
// half of it), is silence.
void fillSquareWave(std::int16_t* samples, std::size_t count, std::int64_t position,
                    int frequencyHz, int sampleRate, std::int16_t amplitude);

}  // namespace peldor
