// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal session: owns the terminal for the program's whole life (restarts included) and
// gives the devices on it. Opening takes the terminal into raw mode and its modes (kitty keyboard
// protocol when the terminal answers, bracketed paste, hidden cursor); every way out restores it
// as it was found: the destructor, SIGTSTP (and back on SIGCONT), and crash signals.
#pragma once

#include <termios.h>

#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/terminal/alsa_tone_output.h"
#include "platform/terminal/steady_clock.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_output.h"

namespace peldor {

class TerminalSession final : private TerminalKeyboard::Events {
 public:
  // Takes over the terminal on standard input. Returns nothing, with a one-line reason in
  // `error`, when standard input is not a terminal, TERM is unset or "dumb", or the terminal
  // cannot be set up; may throw TerminationRequested when the process is told to end while the
  // terminal answers its queries.
  static std::unique_ptr<TerminalSession> open(std::string& error);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Devices devices() { return Devices{display_, keyboard_, tones_, clock_}; }

  // Whether the terminal speaks the kitty keyboard protocol (known after open()).
  bool kittyKeyboard() const { return kittyKeyboard_; }

 private:
  TerminalSession(int inFd, int outFd, bool ownsOutFd, const termios& found);

  bool handshake(std::string& error);
  void enterTerminal(bool pushKeyboardFlags);
  void leaveTerminal();
  std::string leavingBytes() const;
  void updateEmergencyRestore();
  void querySize(int& rows, int& columns) const;

  void resized() override;
  void continued() override;
  void stopRequested() override;
  void replied(const TerminalReply& reply) override;

  int inFd_;
  int outFd_;
  bool ownsOutFd_;
  termios found_;
  bool inTerminal_ = false;
  bool kittyKeyboard_ = false;
  bool attributesAnswered_ = false;
  bool tookOver_ = false;  // the program's area is set up: resizes redraw it
  int startRow_ = 0;
  int startColumn_ = 1;
  TerminalOutput out_;
  SteadyClock clock_;
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
  AlsaToneOutput tones_;
};

}  // namespace peldor
