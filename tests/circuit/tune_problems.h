// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random tuner problems for checking the search against the reference: loads from a few
// ohms to several kilohms with reactances of both signs, ranges wide and narrow (and of one
// value), tapped coils, coil and capacitor Qs, voltage limits, both objectives. The same seed
// gives the same problem on every machine: the numbers come from splitmix64, not from the
// standard library's distributions, whose algorithms are the library's own.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "circuit/tune.h"

namespace peldor::reference {

struct Problem {
  std::uint64_t seed = 0;
  circuit::Conditions conditions;
  circuit::Tuner tuner;
  circuit::Objective objective = circuit::Objective::LeastLoss;
  // When given, the voltage limit lies this share of the way from the least capacitor peak
  // voltage of any match to that of the unlimited optimum (both as the search finds them):
  // between 0 and 1 it binds; below 0 every match is over it.
  std::optional<double> voltageShare;
};

Problem randomProblem(std::uint64_t seed);

// The problem as C++ that builds it, for a regression table.
void describe(std::ostream& out, const Problem& problem);

}  // namespace peldor::reference
