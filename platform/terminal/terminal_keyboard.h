// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on a terminal: reads the terminal's bytes into the key decoder and waits in epoll
// on the terminal and the signal pipe until input, a signal or the deadline; never busy. Between
// waits it asks the kernel whether input came only every so many step boundaries and at most once
// a millisecond, so that the many step boundaries of a key action cost no system call and next to
// no clock reading.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/devices.h"
#include "platform/terminal/key_decoder.h"

namespace peldor {

class TerminalKeyboard : public Keyboard {
 public:
  // What the keyboard passes on to the session that owns the terminal.
  class Events {
   public:
    virtual void resized() = 0;        // SIGWINCH
    virtual void continued() = 0;      // SIGCONT
    virtual void stopRequested() = 0;  // SIGTSTP
    virtual void replied(const TerminalReply& reply) = 0;

   protected:
    ~Events() = default;
  };

  // `inFd` is the terminal, `signalFd` the signal pipe; both stay owned by the caller.
  TerminalKeyboard(int inFd, int signalFd, Clock& clock, Events& events);
  ~TerminalKeyboard() override;
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;

  // Both throw TerminationRequested once SIGTERM, SIGHUP or SIGINT came, or the terminal hung up.
  void takePresses(std::vector<KeyPress>& out) override;
  void waitForInput(std::optional<Nanos> deadline) override;
  // Waits until `answered` holds or the deadline passes, taking in replies and keeping any
  // presses that arrive meanwhile for takePresses().
  void waitForReplies(Nanos deadline, const std::function<bool()>& answered);
  void expectCursorReport() { decoder_.expectCursorReport(); }
  // While the screen cannot be seen (the terminal is too small), every key but Esc is dropped as
  // it arrives: a key acting unseen would change what the user finds afterwards.
  void ignoreKeysButEsc(bool ignore) { ignoreKeysButEsc_ = ignore; }

 private:
  // `done` is looked at after every wake: a lambda for the keyboard's own waits, a function for
  // the session's.
  template <typename Done>
  void waitUntil(std::optional<Nanos> deadline, const Done& done);
  // Between waits: asks the kernel whether input came, when a millisecond has passed since it
  // was last asked, and resolves an incomplete sequence whose time is up.
  void lookForInput();
  // Waits up to `timeout` (none: without end) for the terminal or the pipe and handles the
  // signals that came; true when the terminal has bytes to read.
  bool poll(std::optional<Nanos> timeout);
  // Reads the terminal's bytes, which arrived by `now`.
  void readTerminal(Nanos now);
  void readSignals();
  void passOnReplies();
  // Resolves an incomplete sequence whose time is up, and drops what is to be ignored.
  void expireSequence(Nanos now);
  void dropIgnoredPresses();
  void throwIfEnding() const;

  int inFd_;
  int signalFd_;
  int epollFd_ = -1;
  Clock& clock_;
  Events& events_;
  KeyDecoder decoder_;
  int endingSignal_ = 0;
  bool ignoreKeysButEsc_ = false;
  int boundariesUntilLook_ = 1;  // takePresses() calls until the clock is looked at
  Nanos lastLook_{0};            // when the kernel was last asked, or a wait ended
  std::vector<TerminalReply> replies_;
  // What one read takes in: in the object rather than on the stack, so that the kernel's copy
  // and the decoding below it touch no page of the stack that nothing else uses.
  std::array<char, 4096> bytes_;
};

}  // namespace peldor
