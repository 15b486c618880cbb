// SPDX-License-Identifier: GPL-3.0-or-later
// Scan codes of the US PC keyboard.
#include "platform/headless/key_names.h"

#include <cctype>
#include <cstring>

namespace peldor::keys {
namespace {

using namespace modifier;

// A scan code of 0 means that no key of the layout types the character.
struct Position {
  std::uint8_t scanCode;
  bool shifted;
};

// The key and Shift state that type a printable ASCII character.
Position positionOf(char c) {
  // Scan codes run on along each row, so a character's index plus the row's start gives its code:
  // 'r' is at index 3 of the second row, 0x10 + 3 = 0x13. Both tables must keep the same key
  // order.
  static constexpr const char* kRows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                          "\\zxcvbnm,./"};
  static constexpr const char* kShiftedRows[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~",
                                                 "|ZXCVBNM<>?"};
  static constexpr std::uint8_t kRowStart[] = {0x02, 0x10, 0x1E, 0x2B};
  if (c == ' ') return {0x39, false};
  for (int row = 0; row < 4; ++row) {
    // strchr also finds the terminating null, so a '\0' would match the end of the first row
    // without the second test.
    if (const char* at = std::strchr(kRows[row], c); at && c != '\0')
      return {static_cast<std::uint8_t>(kRowStart[row] + (at - kRows[row])), false};
    if (const char* at = std::strchr(kShiftedRows[row], c); at && c != '\0')
      return {static_cast<std::uint8_t>(kRowStart[row] + (at - kShiftedRows[row])), true};
  }
  return {0, false};
}

// The modifiers alone decide whether the key makes its digit or no character; the scan code is the
// same either way.
KeyPress keypad(std::uint8_t scanCode, char digit, std::uint8_t modifiers) {
  const bool numLock = (modifiers & kNumLock) != 0;
  return {scanCode, modifiers, numLock ? digit : kNoCharacter};
}

// Shares scan codes with the keypad, 0x48 for both up keys, so the added bit is what tells them
// apart. Num Lock has no effect on the character here.
KeyPress cursorBlock(std::uint8_t scanCode, std::uint8_t modifiers) {
  return {scanCode, static_cast<std::uint8_t>(modifiers | kCursorBlock), kNoCharacter};
}

}  // namespace

// Enter is handled first because '\r' is in none of the rows; that press carries no lock bits.
KeyPress typed(char c, std::uint8_t locks) {
  if (c == '\r') return enter();
  const Position position = positionOf(c);
  bool shift = position.shifted;
  // Caps Lock turns letters round: Shift then makes the small letter.
  if ((locks & kCapsLock) && std::isalpha(static_cast<unsigned char>(c))) shift = !shift;
  // The character stays the one asked for, and only the Shift bits adapt: 'a' under Caps Lock gets
  // 0x40 | 0x03 = 0x43.
  return {position.scanCode, static_cast<std::uint8_t>(locks | (shift ? kShift : 0)),
          static_cast<unsigned char>(c)};
}

std::vector<KeyPress> text(std::string_view characters) {
  std::vector<KeyPress> presses;
  for (const char c : characters) presses.push_back(typed(c));
  return presses;
}

// The codes are not continuous: F10 is 0x3A + 10 = 0x44, but F11 is 0x56 + 1 = 0x57.
KeyPress function(int number, std::uint8_t modifiers) {
  const auto scanCode =
      static_cast<std::uint8_t>(number <= 10 ? 0x3A + number : 0x56 + number - 10);
  return {scanCode, modifiers, kNoCharacter};
}

KeyPress enter() {
  return {0x1C, 0, 13};
}
KeyPress escape(std::uint8_t modifiers) {
  return {0x01, modifiers, 27};
}
KeyPress backspace() {
  return {0x0E, 0, 8};
}
KeyPress tab() {
  return {0x0F, 0, 9};
}
// Takes letters only, in either case: 'C' becomes 'c', whose key is 0x2B + 3 = 0x2E and whose
// character is 99 - 97 + 1 = 3.
KeyPress ctrl(char letter) {
  const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return {positionOf(lower).scanCode, kCtrl, lower - 'a' + 1};
}

// With kNumLock in the modifiers this press makes '8', otherwise no character.
KeyPress keypadUp(std::uint8_t modifiers) {
  return keypad(0x48, '8', modifiers);
}
KeyPress keypadDown(std::uint8_t modifiers) {
  return keypad(0x50, '2', modifiers);
}
KeyPress keypadLeft(std::uint8_t modifiers) {
  return keypad(0x4B, '4', modifiers);
}
KeyPress keypadRight(std::uint8_t modifiers) {
  return keypad(0x4D, '6', modifiers);
}
KeyPress keypadEnd(std::uint8_t modifiers) {
  return keypad(0x4F, '1', modifiers);
}

KeyPress up(std::uint8_t modifiers) {
  return cursorBlock(0x48, modifiers);
}
KeyPress down(std::uint8_t modifiers) {
  return cursorBlock(0x50, modifiers);
}
KeyPress left(std::uint8_t modifiers) {
  return cursorBlock(0x4B, modifiers);
}
KeyPress right(std::uint8_t modifiers) {
  return cursorBlock(0x4D, modifiers);
}
KeyPress home(std::uint8_t modifiers) {
  return cursorBlock(0x47, modifiers);
}
KeyPress end(std::uint8_t modifiers) {
  return cursorBlock(0x4F, modifiers);
}
KeyPress insert(std::uint8_t modifiers) {
  return cursorBlock(0x52, modifiers);
}
KeyPress del(std::uint8_t modifiers) {
  return cursorBlock(0x53, modifiers);
}
KeyPress pageUp(std::uint8_t modifiers) {
  return cursorBlock(0x49, modifiers);
}
KeyPress pageDown(std::uint8_t modifiers) {
  return cursorBlock(0x51, modifiers);
}

// The isBreak flag marks this as a stop request, and no character comes with it.
KeyPress ctrlBreak() {
  return {0x46, kCtrl | kCursorBlock, kNoCharacter, true};
}

}  // namespace peldor::keys
