// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with the key table, and the stop and restart actions.
#include "app/startup.h"

#include <cstdint>

#include "screens/adjustments.h"
#include "screens/help_viewer.h"
#include "screens/loss_panel.h"
#include "screens/title_entry.h"

namespace peldor {
namespace {

using Action = void (*)(Program&);

struct FixedKey {
  int key;
  Action action;
};

struct UserKey {
  int key;
  std::uint8_t modifiers;
  std::uint8_t scanCode;
  Action action;
};

constexpr std::uint8_t kPlain = 0x00;
constexpr std::uint8_t kCursorBlock = 0x80;

// F1 to F10 are fixed keys 1 to 10; the keypad arrows are 11 Up, 12 Left, 13 Right, 14 Down.
constexpr FixedKey kFixedKeys[] = {
    {1, showHelp},
    {3, setFineCapStep},
    {4, setCoarseCapStep},
    {5, decreaseInductance},
    {6, increaseInductance},
    {7, decreaseLoadResistance},
    {8, increaseLoadResistance},
    {10, runLossReport},
    {11, increaseC1},
    {14, decreaseC1},
    {12, decreaseC2},
    {13, increaseC2},
};

// End and Esc, each defined, trapped and bound before the next.
constexpr UserKey kEndAndEsc[] = {
    {16, kPlain, 0x4F, restartProgram},
    {15, kPlain, 0x01, stopProgram},
};

// The cursor block's arrows and End, then Z and X: all defined first, then trapped and bound.
constexpr UserKey kOtherUserKeys[] = {
    {18, kCursorBlock, 0x48, increaseC1},      {19, kCursorBlock, 0x50, decreaseC1},
    {20, kCursorBlock, 0x4B, decreaseC2},      {21, kCursorBlock, 0x4D, increaseC2},
    {22, kCursorBlock, 0x4F, restartProgram},  {23, kPlain, 0x2C, decreaseLoadReactance},
    {24, kPlain, 0x2D, increaseLoadReactance},
};

void bind(Program& p, int key, Action action) {
  p.con.enableKeyTrap(key);
  p.con.setKeyAction(key, [&p, action] { action(p); });
}

}  // namespace

void startUp(Program& p) {
  Console& con = p.con;
  for (const FixedKey& fixed : kFixedKeys) bind(p, fixed.key, fixed.action);
  for (const UserKey& user : kEndAndEsc) {
    con.defineUserKey(user.key, user.modifiers, user.scanCode);
    bind(p, user.key, user.action);
  }
  for (const UserKey& user : kOtherUserKeys)
    con.defineUserKey(user.key, user.modifiers, user.scanCode);
  for (const UserKey& user : kOtherUserKeys) bind(p, user.key, user.action);

  con.clearScreen();
  con.stepBoundary();
  p.net.designMode = 0;
  con.stepBoundary();
  initialiseParameters(p);
  con.idle();
}

void stopProgram(Program& p) {
  p.con.endProgram();
}

void restartProgram(Program& p) {
  p.con.startAfresh("peldor");
}

}  // namespace peldor
