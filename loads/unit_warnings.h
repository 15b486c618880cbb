// SPDX-License-Identifier: GPL-3.0-or-later
// Load files whose frequencies read in a likely wrong unit: a Touchstone file without an option
// line is in GHz, which an analyser's MHz file seldom means; a CSV of frequencies in Hz. The file
// is still read as written: these are warnings for the one who runs it, not refusals.
#pragma once

#include <optional>
#include <string>

#include "loads/load_point.h"

namespace peldor::loads {

// For a Touchstone file read without an option line: a warning when its frequencies pass 1 GHz.
std::optional<std::string> touchstoneUnitWarning(const std::string& file, const LoadList& loads);

// For a CSV file: a warning when its frequency_mhz values pass 1e5 MHz, where Hz are likelier.
std::optional<std::string> csvUnitWarning(const std::string& file, const LoadList& loads);

}  // namespace peldor::loads
