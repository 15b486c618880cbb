// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a browser page: a KeyboardEvent's physical key (`code`), the text it makes (`key`)
// and its modifier and lock state, turned into the PC key presses the kitty keyboard protocol
// gives for the same key in a terminal, by way of the very sequence kitty would send.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace peldor {

struct DomModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool capsLock = false;
  bool numLock = false;
  bool altGraph = false;  // AltGr: the layout's third level; the browser reports Ctrl+Alt too
};

// The kitty sequence (CSI ... u, ~ or a letter) for the event, or nothing for a key that has no
// PC key (the modifier and lock keys themselves, media keys).
std::optional<std::string> kittySequenceOf(std::string_view code, std::string_view key,
                                           const DomModifiers& modifiers);

// The presses the event makes: those of its kitty sequence, or for a key of another layout that
// no PC key has, the character it types.
std::vector<KeyPress> pressesOf(std::string_view code, std::string_view key,
                                const DomModifiers& modifiers);

}  // namespace peldor
