// SPDX-License-Identifier: GPL-3.0-or-later
// What to say of words on the command line that no command or option takes: a misspelt option
// or command is named with the nearest one that exists ("--coilq: did you mean --coil-q?"), an
// unknown command with the list of commands.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace peldor::cli {

// The one-line message, "peldor" or "peldor COMMAND" first, for the words `extras` left over
// from parsing with `app` (the top-level app); `command` is the command chosen, if any.
std::string unknownArgumentsMessage(const CLI::App& app, const CLI::App* command,
                                    const std::vector<std::string>& extras);

// Edits (insertion, deletion, substitution, or swapping two neighbours) that turn a into b.
std::size_t editDistance(const std::string& a, const std::string& b);

}  // namespace peldor::cli
