// SPDX-License-Identifier: GPL-3.0-or-later
// Which presses are key events, and which action is due at a step boundary.
#include "console/key_events.h"

namespace peldor {
namespace {

// Scan codes of the fixed keys 1 to 14: F1 to F10, then Up, Left, Right, Down.
constexpr std::array<std::uint8_t, 15> kFixedScanCodes = {
    0, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x48, 0x4B, 0x4D, 0x50};

}  // namespace

void KeyEvents::reset() {
  keys_ = {};
  pressedOrder_.clear();
  pendingOrder_.clear();
  queue_.clear();
}

void KeyEvents::define(int key, std::uint8_t modifiers, std::uint8_t scanCode) {
  // Either Shift bit stands for both.
  if (modifiers & modifier::kShift) modifiers |= modifier::kShift;
  keys_[key].defined = true;
  keys_[key].modifiers = modifiers;
  keys_[key].scanCode = scanCode;
}

void KeyEvents::enableTrap(int key) {
  keys_[key].trapping = true;
}

void KeyEvents::setAction(int key, KeyAction action) {
  keys_[key].action = std::move(action);
}

bool KeyEvents::trap(const KeyPress& press) {
  int trapped = 0;
  if (!(press.modifiers & modifier::kCursorBlock)) {
    for (int key = kFirstKey; key < kFirstUserKey; ++key)
      if (kFixedScanCodes[key] == press.scanCode && keys_[key].trapping) trapped = key;
  }
  for (int key = kFirstUserKey; key <= kLastKey && trapped == 0; ++key) {
    const Key& k = keys_[key];
    if (k.defined && k.trapping && k.modifiers == press.modifiers && k.scanCode == press.scanCode)
      trapped = key;
  }
  if (trapped == 0) return false;
  if (!keys_[trapped].pressed) {
    keys_[trapped].pressed = true;
    pressedOrder_.push_back(trapped);
  }
  return true;
}

void KeyEvents::collect() {
  while (!pressedOrder_.empty()) {
    const int key = pressedOrder_.front();
    pressedOrder_.pop_front();
    keys_[key].pressed = false;
    becomePending(key);
  }
  // Keys pending since earlier boundaries join as soon as they may: once their action is
  // attached, or once their own running action has returned. Those that may not yet go to the
  // back again, behind the ones looked at here.
  for (std::size_t waiting = pendingOrder_.size(); waiting > 0; --waiting) {
    const int key = pendingOrder_.front();
    pendingOrder_.pop_front();
    queueIfReady(key);
  }
}

void KeyEvents::becomePending(int key) {
  if (keys_[key].pending) return;
  keys_[key].pending = true;
  pendingOrder_.push_back(key);
}

void KeyEvents::queueIfReady(int key) {
  Key& k = keys_[key];
  if (k.queued) return;
  if (k.trapping && !k.stopped && k.action) {
    k.queued = true;
    queue_.push_back(key);
  } else {
    pendingOrder_.push_back(key);
  }
}

std::optional<int> KeyEvents::takeDue() {
  if (queue_.empty()) return std::nullopt;
  const int key = queue_.front();
  queue_.pop_front();
  Key& k = keys_[key];
  k.queued = false;
  k.pending = false;
  k.stopped = true;
  return key;
}

void KeyEvents::finished(int key) {
  Key& k = keys_[key];
  k.stopped = false;
  if (k.pressed) {
    k.pressed = false;
    pressedOrder_.remove(key);
    becomePending(key);
  }
  if (k.pending) {
    pendingOrder_.remove(key);
    queueIfReady(key);
  }
}

bool KeyEvents::anyDue() const {
  return !queue_.empty() || !pressedOrder_.empty();
}

}  // namespace peldor
