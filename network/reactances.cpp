// SPDX-License-Identifier: GPL-3.0-or-later
// refreshReactances: the reactances of C1, C2 and L at the operating frequency, the first step
// of every analysis.
#include <cstddef>

#include "network/formulas.h"
#include "network/network.h"

namespace peldor {

namespace {

// The record holds two capacitors and one coil (element 0 unused); a count beyond that stops
// at the last one held rather than writing past the record.
constexpr float kCapacitorsHeld = 2;
constexpr float kCoilsHeld = 1;
static_assert(TeeNetwork{}.capPF.size() == 3 && TeeNetwork{}.capReactance.size() == 3);
static_assert(TeeNetwork{}.indUH.size() == 2 && TeeNetwork{}.indReactance.size() == 2);

}  // namespace

void refreshReactances(TeeNetwork& net, Console& con) {
  con.stepBoundary();
  const float capCount = net.capCount;  // each loop count is read once, at the loop's start
  for (float i = 1;; i += 1) {
    con.stepBoundary();
    if (!(i <= capCount && i <= kCapacitorsHeld)) break;
    con.stepBoundary();
    const auto at = static_cast<std::size_t>(i);
    net.capReactance[at] = capacitorReactance(net.capPF[at], net.omega);
  }

  con.stepBoundary();
  const float indCount = net.indCount;
  for (float i = 1;; i += 1) {
    con.stepBoundary();
    if (!(i <= indCount && i <= kCoilsHeld)) break;
    con.stepBoundary();
    const auto at = static_cast<std::size_t>(i);
    net.indReactance[at] = coilReactance(net.indUH[at], net.omega);
  }
  con.stepBoundary();
}

}  // namespace peldor
