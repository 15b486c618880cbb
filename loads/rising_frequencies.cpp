// SPDX-License-Identifier: GPL-3.0-or-later
// The rising-frequency check of a sweep's load file.
#include "loads/rising_frequencies.h"

#include <cstdio>

#include "loads/load_file_error.h"

namespace peldor::loads {

namespace {

// A frequency as the message shows it: enough digits to tell two close ones apart.
std::string mhzText(double frequencyMhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g MHz", frequencyMhz);
  return text;
}

}  // namespace

void requireRisingFrequencies(const LoadList& loads, const std::string& file) {
  for (std::size_t i = 1; i < loads.size(); ++i) {
    if (loads[i].frequencyMhz > loads[i - 1].frequencyMhz) continue;
    const bool same = loads[i].frequencyMhz == loads[i - 1].frequencyMhz;
    throw LoadFileError(file, loads[i].line,
                        "frequency " + mhzText(loads[i].frequencyMhz) +
                            (same ? " again" : " is below the one before it") +
                            ": a sweep takes each frequency once, rising (several loads at one "
                            "frequency are for coverage)");
  }
}

}  // namespace peldor::loads
