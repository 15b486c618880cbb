// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the picture formatter against the reference built on snprintf: the first four bytes are
// the single's bits, the rest make the picture ('.' for a byte of 0x2E, '#' for any other).
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/picture.h"
#include "tests/support/snprintf_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, data, 4);
  std::string picture;
  for (std::size_t i = 4; i < size; ++i) picture += data[i] == '.' ? '.' : '#';
  if (!peldor::isValidPicture(picture)) return 0;
  const float value = std::bit_cast<float>(bits);
  if (peldor::formatPicture(value, picture).text() !=
      peldor::reference::snprintfPicture(value, picture))
    std::abort();
  return 0;
}
