// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal's terminfo entry says of it: read from the compiled entry itself, looked for
// where ncurses looks, without the library (one flag is all the program needs of it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace peldor {

// The directories a terminfo entry is looked for in, in order: $TERMINFO, or else
// ~/.terminfo; the entries of $TERMINFO_DIRS (an empty one is /etc/terminfo); then /etc/terminfo,
// /lib/terminfo and /usr/share/terminfo. Each argument may be null (the variable is not set).
std::vector<std::string> terminfoDirectories(const char* terminfo, const char* home,
                                             const char* terminfoDirs);

// Whether the terminal erases in the current background colour (terminfo's "bce"), by the first
// entry named `term` in the directories; nothing when no readable entry is found or the name
// cannot be one (empty, or with a '/', which would lead out of the directories).
std::optional<bool> backColourErase(const std::string& term,
                                    const std::vector<std::string>& directories);

}  // namespace peldor
