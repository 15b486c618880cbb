// SPDX-License-Identifier: GPL-3.0-or-later
// The plain CSV load file: `frequency_mhz,r_ohm,x_ohm` per line, that header allowed first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loads/load_point.h"
#include "loads/text_lines.h"

namespace peldor::loads {

// Reads the text of a CSV load file; `file` names it in errors. Throws LoadFileError. When given,
// `warnings` takes a line for frequencies that look given in Hz (see unit_warnings.h).
LoadList readLoadCsv(std::string_view text, const std::string& file,
                     std::vector<std::string>* warnings = nullptr);
// The same, line by line: the reading stops at the first line that is wrong.
LoadList readLoadCsv(LineSource& lines, const std::string& file,
                     std::vector<std::string>* warnings = nullptr);

}  // namespace peldor::loads
