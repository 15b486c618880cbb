// SPDX-License-Identifier: GPL-3.0-or-later
// TeeNetwork: the one record of a run. Every field is a single; arrays are indexed from 1 as the
// program's routines write them (capPF[1] is C1), so element 0 is never used.
#pragma once

#include <array>

namespace peldor {

struct TeeNetwork {
  // Component values.
  std::array<float, 3> capPF{};  // [1] C1, [2] C2, pF
  std::array<float, 2> indUH{};  // [1] L, uH
  float coilQ = 0;
  float capCount = 0;
  float indCount = 0;

  // Load and operating point.
  float loadR = 0;
  float loadX = 0;
  float frequencyMHz = 0;
  float omega = 0;
  float r0 = 0;

  // Derived values.
  std::array<float, 3> capReactance{};
  std::array<float, 2> indReactance{};
  float coilLossR = 0;
  float designXL = 0;

  // Control values.
  float designMode = 0;
  float capStep = 0;
  float loadXStep = 0;

  // Results of the last analyses.
  float rin = 0;
  float xin = 0;
  float reflectionMag = 0;
  float swr = 0;
  float lossFraction = 0;
  float r0True = 0;
  float r0Normalised = 0;
  float vC1 = 0;
  float vC2 = 0;
};

}  // namespace peldor
