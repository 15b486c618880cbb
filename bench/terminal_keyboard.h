// SPDX-License-Identifier: GPL-3.0-or-later
// A keyboard fed with the bytes a terminal sends, one key each time the program waits for input,
// decoded by the terminal's own key decoder. Waits with a deadline (tones, pauses) pass at once on
// the virtual clock. A key may be timed: from its bytes arriving to the program waiting again,
// which is when the last of its updates has been rendered.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/headless/virtual_clock.h"
#include "platform/terminal/key_decoder.h"

namespace peldor::bench {

// What a terminal sends for the keys the benchmarks press (xterm's normal cursor mode).
namespace sent {
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kF1 = "\x1bOP";
inline constexpr std::string_view kF10 = "\x1b[21~";
inline constexpr std::string_view kEnter = "\r";
}  // namespace sent

// Thrown when the program waits and the session has no more keys: the session is over.
struct SessionOver {};

class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(VirtualClock& clock) : clock_(clock) {}

  // Queues one key's bytes; `label` names what the key does, for the figures.
  void send(std::string_view bytes, std::string label, bool timed = false);
  // Queues each character as a key of its own; "\r" is Enter.
  void type(std::string_view characters, const std::string& label);

  // Called when the program waits and nothing is queued: may queue more keys.
  std::function<void(TerminalKeyboard&)> onInputUsedUp;
  // Called when a key's bytes are fed to the decoder, with its label.
  std::function<void(const std::string& label, bool timed)> onKeySent;
  // Called when the decoder has taken them, before the program sees the key.
  std::function<void()> onKeyDecoded;
  // Called when a timed key's action has ended, with the real time it took.
  std::function<void(std::chrono::nanoseconds)> onTimedDone;

  void takePresses(std::vector<KeyPress>& out) override {
    if (decoder_.hasPresses()) decoder_.takePresses(out);
  }
  void waitForInput(std::optional<Nanos> deadline) override;

 private:
  struct Key {
    std::string bytes;
    std::string label;
    bool timed;
  };

  void finishTimed();

  VirtualClock& clock_;
  KeyDecoder decoder_;
  std::deque<Key> queue_;
  std::optional<std::chrono::steady_clock::time_point> timedSince_;
};

}  // namespace peldor::bench
