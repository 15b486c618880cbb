// SPDX-License-Identifier: GPL-3.0-or-later
// A load file by its path: `.csv` is the plain CSV, `.s1p` (any case) Touchstone; a Touchstone
// file of more ports is refused by name.
#pragma once

#include <string>
#include <vector>

#include "loads/load_point.h"

namespace peldor::loads {

// Reads the file at `path`; throws LoadFileError (with line 0 when the file cannot be read).
// When given, `warnings` takes a line for frequencies that look read in the wrong unit.
LoadList readLoadFile(const std::string& path, std::vector<std::string>* warnings = nullptr);

}  // namespace peldor::loads
