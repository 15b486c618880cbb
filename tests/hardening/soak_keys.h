// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the soak, by what the program's key table makes of them: the adjustment keys in
// their keypad and cursor-block forms with the modifiers that still count, the other bound keys,
// and keys that no binding takes.
#pragma once

#include <random>

#include "platform/devices.h"
#include "tests/hardening/tuning_model.h"

namespace peldor::testing {

using Random = std::mt19937_64;

struct SoakKey {
  KeyPress press;
  int keyNumber;  // the trapped key, 0 for a key no binding takes
  Action action;
};

bool chance(Random& random, double probability);
std::size_t below(Random& random, std::size_t count);

// Up, Down, Left, Right, F3 to F8, Z or X.
SoakKey adjustmentKey(Random& random);
SoakKey lossKey(Random& random);     // F10
SoakKey helpKey(Random& random);     // F1
SoakKey capStepKey(Random& random);  // F3 or F4
SoakKey restartKey(Random& random);  // End on the keypad or the cursor block
SoakKey stopKey();                   // Esc
// A key that no binding takes; Enter (and Ctrl+M, its control character) only when allowed.
SoakKey unboundKey(Random& random, bool mayBeEnter);

}  // namespace peldor::testing
