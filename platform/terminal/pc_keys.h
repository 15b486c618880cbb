// SPDX-License-Identifier: GPL-3.0-or-later
// The PC keyboard as the key decoder sees it: which PC key a terminal's report names (scan code set
// 1, US layout), and the press that key makes with a given modifier state.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/devices.h"

namespace peldor {

// One key of the PC keyboard, before modifiers are applied.
struct PcKey {
  std::uint8_t scanCode = 0;
  bool extended = false;         // sent with the 0xE0 prefix: the cursor block, keypad Enter and /
  int character = kNoCharacter;  // the character it makes with no modifier (Unicode)
};

// The modifier state a terminal reports; terminals encode it as 1 + a bit field.
struct ReportedModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool capsLock = false;
  bool numLock = false;
};

// Decodes the xterm / kitty modifier parameter (1 + bits: Shift 1, Alt 2, Ctrl 4, Caps Lock 64,
// Num Lock 128; Super, Hyper and Meta have no PC key and are left out).
ReportedModifiers modifiersFromParameter(int parameter);

// The key of the US layout that types an ASCII character, and whether it takes Shift.
struct UsKey {
  PcKey key;
  bool shifted = false;
};
std::optional<UsKey> usKeyFor(char32_t character);

// The press of a key with the modifiers held. `typed`, when known, is the character the
// terminal's keyboard layout produced; otherwise the US layout decides.
KeyPress pressOf(const PcKey& key, const ReportedModifiers& modifiers,
                 std::optional<char32_t> typed = std::nullopt);

// The press of a character typed as text (a plain byte, UTF-8, a paste): its US key where it has
// one, scan code 0 otherwise; nothing when code page 437 lacks the character.
std::optional<KeyPress> pressOfTypedCharacter(char32_t character);

// The press of a control byte (0 to 31, 127) as a key: Enter, Tab, Backspace, Esc, Ctrl+letter.
KeyPress pressOfControlByte(unsigned char byte, bool alt);

namespace pc {
inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kF11 = 0x57;
inline constexpr std::uint8_t kF12 = 0x58;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPageUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kKeypad5 = 0x4C;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPageDown = 0x51;
inline constexpr std::uint8_t kInsert = 0x52;
inline constexpr std::uint8_t kDelete = 0x53;
}  // namespace pc

// The PC function key F1 to F12 (n = 1 .. 12).
PcKey functionKey(int n);
// A key of the separate cursor block (arrows, Home, End, Insert, Delete, Page Up, Page Down).
inline PcKey cursorBlockKey(std::uint8_t scanCode) {
  return PcKey{scanCode, true, kNoCharacter};
}

}  // namespace peldor
