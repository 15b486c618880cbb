// SPDX-License-Identifier: GPL-3.0-or-later
// The F1 help viewer: pages through "peldor.doc" 22 lines at a time, then starts the program
// afresh. Also where the help file is found and how its bytes reach the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/program.h"

namespace peldor {

// The F1 action; never returns.
[[noreturn]] void showHelp(Program& p);

// "peldor.doc" in the current directory, else in the first of the directories that has one;
// the plain name when none has, so that opening it gives the console's report.
std::string findHelpFile(const std::vector<std::string>& directories);

// A help file line as screen bytes: a well-formed UTF-8 character that code page 437 has becomes
// that glyph, every other byte stays as it is. A UTF-8 character is never turned into a byte
// that would act as a control when printed; those act only when the file holds them as bytes.
std::string helpLineToScreen(std::string_view line);

}  // namespace peldor
