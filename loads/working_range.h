// SPDX-License-Identifier: GPL-3.0-or-later
// The magnitudes the workbench takes in: from 1e-30 to 1e30 in its units (MHz, pF, µH, ohm, W).
// Inside them every figure the engine makes stays finite (a capacitor of 1e-30 pF at 1e-30 MHz
// is 1.6e65 ohm, whose square is still far from overflow); far outside, products overflow to
// infinities and differences of them to NaN. No tuner, antenna or measurement comes near
// either end.
#pragma once

#include <cmath>
#include <string>

namespace peldor::loads {

inline constexpr double kSmallestWorkingValue = 1e-30;
inline constexpr double kLargestWorkingValue = 1e30;
inline constexpr const char* kWorkingRangeText = "1e-30 to 1e30";

// A value that must be above zero (a frequency, a part, a power).
inline bool inWorkingRange(double value) {
  return value >= kSmallestWorkingValue && value <= kLargestWorkingValue;
}

// A value that may be zero or negative (a resistance, a reactance): its size only.
inline bool inWorkingSize(double value) {
  return std::fabs(value) <= kLargestWorkingValue;
}

}  // namespace peldor::loads
