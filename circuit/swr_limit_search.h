// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner search when an SWR up to a limit is good enough: the best setting (by the
// objective, under the voltage limit) among all inside the ranges with SWR at most the limit.
// Internal to the tuner search, which calls it when the tuner's limit is above 1.
#pragma once

#include "circuit/tune.h"

namespace peldor::circuit {

// `exact` is the search's answer with exact matches only: each of them is good enough too.
TuneResult searchWithinSwr(const Conditions& conditions, const Tuner& tuner, Objective objective,
                           const TuneResult& exact);

}  // namespace peldor::circuit
