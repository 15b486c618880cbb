// SPDX-License-Identifier: GPL-3.0-or-later
// The US layout of the PC keyboard and the characters its keys make with Shift, Ctrl, Alt and Caps
// Lock, as the PC's keyboard BIOS forms them.
#include "platform/terminal/pc_keys.h"

#include <array>

#include "platform/cp437.h"

namespace peldor {
namespace {

// The typing keys of the main block: scan code, character, character with Shift.
struct TypingKey {
  std::uint8_t scanCode;
  char plain;
  char shifted;
};

constexpr std::array<TypingKey, 47> kTypingKeys = {{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

bool isLetter(int c) {
  return c >= 'a' && c <= 'z';
}

// The character of the key with Ctrl held, as the BIOS gives it (none for most keys).
int ctrlCharacter(const PcKey& key) {
  int c = key.character;
  if (isLetter(c) && !key.extended) return c - 'a' + 1;
  switch (key.scanCode) {
    case 0x1A:
      return 27;  // Ctrl+[
    case 0x2B:
      return 28;  // Ctrl+backslash
    case 0x1B:
      return 29;  // Ctrl+]
    case 0x07:
      return 30;  // Ctrl+6 (Ctrl+^)
    case 0x0C:
      return 31;  // Ctrl+- (Ctrl+_)
    case pc::kEnter:
      return 10;
    case pc::kBackspace:
      return 127;
    case pc::kSpace:
      return ' ';
    case pc::kEsc:
      return 27;
    default:
      return kNoCharacter;
  }
}

// The character of the key with Shift and Caps Lock as they stand, without Ctrl or Alt.
int plainCharacter(const PcKey& key, bool shift, bool capsLock) {
  int c = key.character;
  if (c == kNoCharacter) return c;
  if (isLetter(c)) return shift != capsLock ? c - 'a' + 'A' : c;
  if (!shift) return c;
  if (key.scanCode == pc::kTab) return kNoCharacter;  // Shift+Tab is the back-tab key
  // Shift changes the character of a main-block typing key only; the keypad keeps its own.
  for (const TypingKey& k : kTypingKeys)
    if (k.scanCode == key.scanCode && k.plain == c) return k.shifted;
  return c;
}

std::uint8_t modifierByte(const ReportedModifiers& m, bool extended) {
  std::uint8_t byte = 0;
  if (m.shift) byte |= modifier::kShift;
  if (m.ctrl) byte |= modifier::kCtrl;
  if (m.alt) byte |= modifier::kAlt;
  if (m.numLock) byte |= modifier::kNumLock;
  if (m.capsLock) byte |= modifier::kCapsLock;
  if (extended) byte |= modifier::kCursorBlock;
  return byte;
}

int toCp437(int unicode) {
  if (unicode == kNoCharacter) return kNoCharacter;
  return unicodeToCp437(static_cast<char32_t>(unicode));
}

}  // namespace

ReportedModifiers modifiersFromParameter(int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  return ReportedModifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 64) != 0,
                           (bits & 128) != 0};
}

std::optional<UsKey> usKeyFor(char32_t character) {
  if (character == ' ') return UsKey{PcKey{pc::kSpace, false, ' '}, false};
  for (const TypingKey& k : kTypingKeys) {
    if (static_cast<char32_t>(k.plain) == character)
      return UsKey{PcKey{k.scanCode, false, k.plain}, false};
    if (static_cast<char32_t>(k.shifted) == character)
      return UsKey{PcKey{k.scanCode, false, k.plain}, true};
  }
  return std::nullopt;
}

KeyPress pressOf(const PcKey& key, const ReportedModifiers& modifiers,
                 std::optional<char32_t> typed) {
  KeyPress press;
  press.scanCode = key.scanCode;
  press.modifiers = modifierByte(modifiers, key.extended);
  if (modifiers.ctrl) {
    press.character = modifiers.alt ? kNoCharacter : ctrlCharacter(key);
  } else if (modifiers.alt) {
    press.character = kNoCharacter;  // Alt combinations make extended codes, no character
  } else if (typed) {
    press.character = toCp437(static_cast<int>(*typed));
  } else {
    press.character = toCp437(plainCharacter(key, modifiers.shift, modifiers.capsLock));
  }
  return press;
}

std::optional<KeyPress> pressOfTypedCharacter(char32_t character) {
  int byte = unicodeToCp437(character);
  if (byte < 0) return std::nullopt;
  KeyPress press;
  if (auto us = usKeyFor(character)) {
    press.scanCode = us->key.scanCode;
    if (us->shifted) press.modifiers = modifier::kShift;
  }
  press.character = byte;
  return press;
}

KeyPress pressOfControlByte(unsigned char byte, bool alt) {
  ReportedModifiers m;
  m.alt = alt;
  switch (byte) {
    case 13:
      return pressOf(PcKey{pc::kEnter, false, 13}, m);
    case 9:
      return pressOf(PcKey{pc::kTab, false, 9}, m);
    case 127:
    case 8:
      return pressOf(PcKey{pc::kBackspace, false, 8}, m);  // terminals send either
    case 27:
      return pressOf(PcKey{pc::kEsc, false, 27}, m);
    case 10:
      m.ctrl = true;
      return pressOf(PcKey{pc::kEnter, false, 13}, m);  // Ctrl+Enter
    case 0:
      m.ctrl = true;
      return pressOf(PcKey{0x03, false, '2'}, m);  // Ctrl+2 (Ctrl+@)
    case 28:
      m.ctrl = true;
      return pressOf(PcKey{0x2B, false, '\\'}, m);
    case 29:
      m.ctrl = true;
      return pressOf(PcKey{0x1B, false, ']'}, m);
    case 30:
      m.ctrl = true;
      return pressOf(PcKey{0x07, false, '6'}, m);
    case 31:
      m.ctrl = true;
      return pressOf(PcKey{0x0C, false, '-'}, m);
    default:
      break;
  }
  // 1 to 26 are Ctrl+A to Ctrl+Z.
  m.ctrl = true;
  auto us = usKeyFor(static_cast<char32_t>('a' + byte - 1));
  return pressOf(us->key, m);
}

PcKey functionKey(int n) {
  if (n == 11) return PcKey{pc::kF11, false, kNoCharacter};
  if (n == 12) return PcKey{pc::kF12, false, kNoCharacter};
  return PcKey{static_cast<std::uint8_t>(pc::kF1 + n - 1), false, kNoCharacter};
}

}  // namespace peldor
