// SPDX-License-Identifier: GPL-3.0-or-later
// Exact-match solvers: the settings at which the lossy network presents Z0 exactly, with one
// part held at a given value and the other two solved. Each gives zero, one or two settings.
#pragma once

#include <array>
#include <cstddef>

#include "circuit/types.h"

namespace peldor::circuit {

struct Matches {
  std::array<Network, 2> settings{};
  std::size_t count = 0;

  const Network* begin() const { return settings.data(); }
  const Network* end() const { return settings.data() + count; }
};

Matches matchesWithCoil(double lUh, const Conditions& conditions);
Matches matchesWithC1(double c1Pf, const Conditions& conditions);
Matches matchesWithC2(double c2Pf, const Conditions& conditions);

}  // namespace peldor::circuit
