// SPDX-License-Identifier: GPL-3.0-or-later
// Values that are valid but look typed in the wrong unit (3600 MHz meant as kHz, 0.1 pF meant as
// nF, 7000 µH meant as nH): a warning on standard error, never a refusal, since a value far out of
// the usual run may still be meant.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "circuit/tune.h"

namespace peldor::cli {

enum class Quantity { FrequencyMhz, CapacitancePf, InductanceUh };

// Warns once on warnings when value lies where its unit is most likely mistaken.
void warnIfImplausible(std::ostream& warnings, const std::string& option, double value,
                       Quantity quantity);
void warnIfImplausible(std::ostream& warnings, const std::string& option,
                       const circuit::Range& range, Quantity quantity);
void warnIfImplausible(std::ostream& warnings, const std::string& option,
                       const std::vector<double>& values, Quantity quantity);

}  // namespace peldor::cli
