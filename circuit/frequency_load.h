// SPDX-License-Identifier: GPL-3.0-or-later
// A load at the frequency it is seen at: a step of a sweep, or one load of a coverage run.
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

struct FrequencyLoad {
  double frequencyMhz;
  Complex loadOhm;
};

}  // namespace peldor::circuit
