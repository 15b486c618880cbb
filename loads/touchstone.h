// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone version 1 one-port reader (.s1p): the option line in all its forms, S, Z or Y
// data in RI, MA or DB format, turned into loads in MHz and ohm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loads/load_point.h"
#include "loads/text_lines.h"

namespace peldor::loads {

// Reads the text of a .s1p file; `file` names it in errors. Throws LoadFileError. When given,
// `warnings` takes a line for frequencies that look read in the wrong unit (see unit_warnings.h).
LoadList readTouchstone(std::string_view text, const std::string& file,
                        std::vector<std::string>* warnings = nullptr);
// The same, line by line: the reading stops at the first line that is wrong.
LoadList readTouchstone(LineSource& lines, const std::string& file,
                        std::vector<std::string>* warnings = nullptr);

}  // namespace peldor::loads
