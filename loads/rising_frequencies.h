// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's loads: a load file read for a sweep must give each frequency once, rising, so that
// its points make one curve. Coverage takes a file's loads in any order.
#pragma once

#include <string>

#include "loads/load_point.h"

namespace peldor::loads {

// Throws LoadFileError naming `file` and the line of the first load whose frequency is not above
// the one before it.
void requireRisingFrequencies(const LoadList& loads, const std::string& file);

}  // namespace peldor::loads
