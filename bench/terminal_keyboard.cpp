// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal bytes fed to the key decoder whenever the program waits.
#include "bench/terminal_keyboard.h"

namespace peldor::bench {
namespace {

// A person's typing pace on the virtual clock: keys never arrive as one paste.
constexpr Nanos kBetweenKeys = std::chrono::milliseconds(100);

}  // namespace

void TerminalKeyboard::send(std::string_view bytes, std::string label, bool timed) {
  queue_.push_back(Key{std::string(bytes), std::move(label), timed});
}

void TerminalKeyboard::type(std::string_view characters, const std::string& label) {
  for (const char c : characters) send(std::string_view(&c, 1), label);
}

void TerminalKeyboard::waitForInput(std::optional<Nanos> deadline) {
  if (deadline) {
    clock_.advanceTo(*deadline);
    decoder_.expire(clock_.now());
    return;
  }
  if (decoder_.hasPresses()) return;
  // A lone ESC waits for its timeout before it is a key.
  if (const std::optional<Nanos> pending = decoder_.deadline()) {
    clock_.advanceTo(*pending);
    decoder_.expire(clock_.now());
    if (decoder_.hasPresses()) return;
  }
  finishTimed();
  if (queue_.empty() && onInputUsedUp) onInputUsedUp(*this);
  if (queue_.empty()) throw SessionOver{};

  const Key key = std::move(queue_.front());
  queue_.pop_front();
  clock_.advanceTo(clock_.now() + kBetweenKeys);
  if (onKeySent) onKeySent(key.label, key.timed);
  if (key.timed) timedSince_ = std::chrono::steady_clock::now();
  decoder_.feed(key.bytes, clock_.now());
  if (onKeyDecoded) onKeyDecoded();
}

void TerminalKeyboard::finishTimed() {
  if (!timedSince_) return;
  const auto took = std::chrono::steady_clock::now() - *timedSince_;
  timedSince_.reset();
  if (onTimedDone) onTimedDone(took);
}

}  // namespace peldor::bench
