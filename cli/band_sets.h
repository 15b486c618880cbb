// SPDX-License-Identifier: GPL-3.0-or-later
// --bands NAME: a set of frequencies a station works, for coverage of every band in one run.
#pragma once

#include <string>
#include <vector>

namespace peldor::cli {

// The frequencies of the set named `name` ("hf"), in MHz, rising; a UsageError naming --bands
// for any other name.
std::vector<double> bandSetValue(const std::string& name);

// "hf: 1.85, 3.6, ... 28.5 MHz": the sets for the help text.
std::string bandSetsText();

}  // namespace peldor::cli
