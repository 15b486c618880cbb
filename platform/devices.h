// SPDX-License-Identifier: GPL-3.0-or-later
// The devices behind the console: display, keyboard, tone output and clock. The terminal and the
// headless test devices implement these; the console sees nothing else of the machine.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen_image.h"

namespace peldor {

// Time on the device clock, from an arbitrary origin.
using Nanos = std::chrono::nanoseconds;

// Bits of the modifier byte of a key press.
namespace modifier {
inline constexpr std::uint8_t kShift = 0x03;  // either Shift key sets both bits
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
inline constexpr std::uint8_t kNumLock = 0x20;
inline constexpr std::uint8_t kCapsLock = 0x40;
inline constexpr std::uint8_t kCursorBlock = 0x80;  // key of the separate cursor block
}  // namespace modifier

inline constexpr int kNoCharacter = -1;

// One press (or automatic repeat) of a PC key.
struct KeyPress {
  std::uint8_t scanCode = 0;     // scan code set 1 make code
  std::uint8_t modifiers = 0;    // see namespace modifier
  int character = kNoCharacter;  // code page 437 byte the key makes, or kNoCharacter
  bool isBreak = false;          // Ctrl+Break: a stop request rather than a key
  bool operator==(const KeyPress&) const = default;
};

// Thrown by a device when the process was told from outside to end (SIGTERM, SIGHUP, SIGINT).
struct TerminationRequested {
  int signalNumber;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Nanos now() = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the image. `changed` holds every row whose cells may differ from the image shown last
  // (all rows the first time); the cursor is always looked at. The console calls it when it is
  // about to wait, and during long work, not after every operation.
  virtual void show(const ScreenImage& image, RowSet changed) = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Appends the presses that have arrived, without waiting.
  virtual void takePresses(std::vector<KeyPress>& out) = 0;
  // Blocks until input may have arrived or the clock reaches the deadline; with no deadline,
  // until input arrives.
  virtual void waitForInput(std::optional<Nanos> deadline) = 0;
};

class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  // Starts a square wave that stops by itself after the duration; replaces a playing tone.
  virtual void start(int frequencyHz, Nanos duration) = 0;
  virtual void stop() = 0;
  virtual void bell() = 0;
};

struct Devices {
  Display& display;
  Keyboard& keyboard;
  ToneOutput& tones;
  Clock& clock;
};

}  // namespace peldor
