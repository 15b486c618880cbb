// SPDX-License-Identifier: GPL-3.0-or-later
// PC key presses by name, for scripted keyboards: US layout letters, digits and punctuation,
// function keys, the keypad and the cursor block.
#pragma once

#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace peldor::keys {

// The press that types an ASCII character on a US keyboard (Shift added where needed).
KeyPress typed(char c, std::uint8_t locks = 0);
// The presses that type a text; "\r" is Enter.
std::vector<KeyPress> text(std::string_view characters);

KeyPress function(int number, std::uint8_t modifiers = 0);  // F1 to F12
KeyPress enter();
KeyPress escape(std::uint8_t modifiers = 0);
KeyPress backspace();
KeyPress tab();
KeyPress ctrl(char letter);  // Ctrl with a letter: the control character it makes

// The keypad keys with Num Lock off, and with it on (then they make their digits).
KeyPress keypadUp(std::uint8_t modifiers = 0);
KeyPress keypadDown(std::uint8_t modifiers = 0);
KeyPress keypadLeft(std::uint8_t modifiers = 0);
KeyPress keypadRight(std::uint8_t modifiers = 0);
KeyPress keypadEnd(std::uint8_t modifiers = 0);

// The keys of the separate cursor block.
KeyPress up(std::uint8_t modifiers = 0);
KeyPress down(std::uint8_t modifiers = 0);
KeyPress left(std::uint8_t modifiers = 0);
KeyPress right(std::uint8_t modifiers = 0);
KeyPress home(std::uint8_t modifiers = 0);
KeyPress end(std::uint8_t modifiers = 0);
KeyPress insert(std::uint8_t modifiers = 0);
KeyPress del(std::uint8_t modifiers = 0);
KeyPress pageUp(std::uint8_t modifiers = 0);
KeyPress pageDown(std::uint8_t modifiers = 0);

KeyPress ctrlBreak();

}  // namespace peldor::keys
