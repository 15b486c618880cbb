// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the conversion of typed lines into numbers and texts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const peldor::NumberConversion number = peldor::convertNumber(line);
  // A valid number is always a finite single; every other outcome reports 0.
  if (number.status == peldor::NumberStatus::Ok ? !std::isfinite(number.value)
                                                : number.value != 0.0f)
    std::abort();
  if (const auto text = peldor::convertText(line); text && text->size() > line.size()) std::abort();
  return 0;
}
