// SPDX-License-Identifier: GPL-3.0-or-later
// Key numbers 1 to 25: definitions, trapping, the pressed, pending and stopped marks, actions and
// the event queue. Decides which presses are key events and which action is due at a boundary.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "console/ring_buffer.h"
#include "platform/devices.h"

namespace peldor {

using KeyAction = std::function<void()>;

inline constexpr int kFirstKey = 1;
inline constexpr int kFirstUserKey = 15;
inline constexpr int kLastKey = 25;

class KeyEvents {
 public:
  // Forgets every definition, trap, mark and action, as at the start of a run.
  void reset();

  void define(int key, std::uint8_t modifiers, std::uint8_t scanCode);
  void enableTrap(int key);
  void setAction(int key, KeyAction action);

  // Marks the key a press traps, or returns false when the press is a typed key.
  bool trap(const KeyPress& press);

  // Whether anything is marked pressed, pending or queued: when not, a step boundary has nothing
  // to collect and no action to run.
  bool anyMarked() const {
    return !pressedOrder_.empty() || !pendingOrder_.empty() || !queue_.empty();
  }
  // Turns pressed marks into pending keys and queues those that may run.
  void collect();
  // Takes the first due key off the queue and marks it stopped; nothing when none is due.
  std::optional<int> takeDue();
  // Runs after the key's action has returned: no longer stopped, queued again if pressed meanwhile.
  void finished(int key);
  const KeyAction& action(int key) const { return keys_[key].action; }
  bool anyDue() const;

 private:
  struct Key {
    bool defined = false;
    std::uint8_t modifiers = 0;
    std::uint8_t scanCode = 0;
    bool trapping = false;
    bool stopped = false;
    bool pressed = false;
    bool pending = false;
    bool queued = false;
    KeyAction action;
  };

  void becomePending(int key);
  void queueIfReady(int key);

  std::array<Key, kLastKey + 1> keys_{};
  // Each key stands at most once in each of these.
  using KeyOrder = RingBuffer<int, 32>;
  static_assert(KeyOrder::capacity() >= kLastKey);
  KeyOrder pressedOrder_;  // keys marked pressed, in order of their first press
  KeyOrder pendingOrder_;  // pending keys not yet queued
  KeyOrder queue_;
};

}  // namespace peldor
