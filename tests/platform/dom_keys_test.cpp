// SPDX-License-Identifier: GPL-3.0-or-later
// The page's keys: KeyboardEvents (physical key, the text it makes, modifiers and locks) give the
// presses a kitty terminal gives for the same key, the keypad and the locks included.
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include "platform/headless/key_names.h"

namespace peldor {
namespace {

using namespace modifier;

// Feeds browser key events to pressesOf and compares the key presses that come back with the
// expected ones. Each row of the table is one event: the physical key's code, the text the browser
// reports for it, the modifiers and locks, and the presses it must give, where an empty list means
// none. One test walks through the whole table, using the row's name to tell which event failed.
struct DomCase {
  const char* name;
  const char* code;
  const char* key;
  DomModifiers modifiers;
  std::vector<KeyPress> presses;
};

// Here kNone means that no modifier is held and no lock is on; a press without a character uses
// kNoCharacter.
constexpr DomModifiers kNone{};
constexpr DomModifiers kShiftHeld{.shift = true};
constexpr DomModifiers kCtrlHeld{.ctrl = true};
constexpr DomModifiers kAltHeld{.alt = true};
constexpr DomModifiers kNumLockOn{.numLock = true};
// Designated initialisers must follow the order in which DomModifiers declares its members, so
// shift has to come before numLock.
constexpr DomModifiers kShiftNumLock{.shift = true, .numLock = true};
constexpr DomModifiers kCapsLockOn{.capsLock = true};
constexpr DomModifiers kShiftCapsLock{.shift = true, .capsLock = true};

// The keypad rows hold the subtlest rule. A digit as the key's text counts as Num Lock on even if
// the event doesn't report the lock, so Numpad8 with "8" gives kNumLock either way. With Shift and
// Num Lock together the text is ArrowUp, and the press keeps both modifiers but has no character.
TEST(DomKeys, GiveThePressesOfTheKittyPath) {
  // The code decides the scan code and the key text decides the character: KeyQ making "a" gives
  // scan code 0x10 with 'a'. AltGr arrives with Ctrl and Alt set as well, yet its press carries no
  // modifiers. The euro sign keeps its key's scan code and only loses the character.
  const DomCase cases[] = {
      {"a letter", "KeyA", "a", kNone, {keys::typed('a')}},
      {"Shift and a digit", "Digit1", "!", kShiftHeld, {keys::typed('!')}},
      {"space", "Space", " ", kNone, {keys::typed(' ')}},
      {"Caps Lock on a letter", "KeyZ", "Z", kCapsLockOn, {keys::typed('Z', kCapsLock)}},
      {"Caps Lock and Shift", "KeyZ", "z", kShiftCapsLock, {keys::typed('z', kCapsLock)}},
      {"Ctrl and a letter", "KeyC", "c", kCtrlHeld, {keys::ctrl('c')}},
      {"another layout's letter at the US position", "KeyQ", "a", kNone, {KeyPress{0x10, 0, 'a'}}},
      {"AltGr makes the layout's character",
       "KeyQ",
       "@",
       DomModifiers{.alt = true, .ctrl = true, .altGraph = true},
       {KeyPress{0x10, 0, '@'}}},
      {"Enter", "Enter", "Enter", kNone, {keys::enter()}},
      {"Escape", "Escape", "Escape", kNone, {keys::escape()}},
      // Alt combinations make no character.
      {"Alt and Escape", "Escape", "Escape", kAltHeld, {KeyPress{0x01, kAlt, kNoCharacter}}},
      {"Backspace", "Backspace", "Backspace", kNone, {keys::backspace()}},
      {"F1", "F1", "F1", kNone, {keys::function(1)}},
      {"F3", "F3", "F3", kNone, {keys::function(3)}},
      {"Ctrl and F6", "F6", "F6", kCtrlHeld, {keys::function(6, kCtrl)}},
      {"F10", "F10", "F10", kNone, {keys::function(10)}},
      {"F12", "F12", "F12", kNone, {keys::function(12)}},
      {"cursor up", "ArrowUp", "ArrowUp", kNone, {keys::up()}},
      {"cursor up with Num Lock on", "ArrowUp", "ArrowUp", kNumLockOn, {keys::up(kNumLock)}},
      {"Shift and End", "End", "End", kShiftHeld, {keys::end(kShift)}},
      {"Page Down", "PageDown", "PageDown", kNone, {keys::pageDown()}},
      {"keypad 8, Num Lock off", "Numpad8", "ArrowUp", kNone, {keys::keypadUp()}},
      {"keypad 8, Num Lock on", "Numpad8", "8", kNumLockOn, {keys::keypadUp(kNumLock)}},
      // A system that keeps no Num Lock state (or does not tell it) and makes the digit.
      {"keypad 8 making its digit", "Numpad8", "8", kNone, {keys::keypadUp(kNumLock)}},
      // Shift turns Num Lock round: the movement key, with no digit.
      {"keypad 8 with Shift and Num Lock",
       "Numpad8",
       "ArrowUp",
       kShiftNumLock,
       {KeyPress{0x48, kNumLock | kShift, kNoCharacter}}},
      {"keypad 1, Num Lock off", "Numpad1", "End", kNone, {keys::keypadEnd()}},
      {"keypad Enter", "NumpadEnter", "Enter", kNone, {KeyPress{0x1C, kCursorBlock, 13}}},
      {"keypad minus", "NumpadSubtract", "-", kNone, {KeyPress{0x4A, 0, '-'}}},
      {"keypad point, Num Lock on",
       "NumpadDecimal",
       ".",
       kNumLockOn,
       {KeyPress{0x53, kNumLock, '.'}}},
      {"Ctrl and Pause is Ctrl+Break", "Pause", "Cancel", kCtrlHeld, {KeyPress{0, 0, -1, true}}},
      {"the 102nd key types its character", "IntlBackslash", "<", kNone, {keys::typed('<')}},
      {"a modifier key alone", "ShiftLeft", "Shift", kShiftHeld, {}},
      {"Num Lock itself", "NumLock", "NumLock", kNumLockOn, {}},
      {"a character code page 437 lacks", "KeyE", "€", kNone, {KeyPress{0x12, 0, kNoCharacter}}},
  };
  for (const DomCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so a surplus press fails as much as a missing one.
    EXPECT_EQ(pressesOf(c.code, c.key, c.modifiers), c.presses);
  }
}

}  // namespace
}  // namespace peldor
