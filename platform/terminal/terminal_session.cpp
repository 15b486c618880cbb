// SPDX-License-Identifier: GPL-3.0-or-later
// TerminalSession: the handshake with the terminal, entering and leaving its modes, and what the
// signals passed on by the keyboard do.
#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/raw_mode.h"
#include "platform/terminal/signal_relay.h"
#include "platform/terminal/terminfo.h"

namespace peldor {
namespace {

// The kitty keyboard flags query, where the cursor stands, and DA1, which every terminal answers
// and so marks the end of the answers.
constexpr std::string_view kQueries = "\x1b[?u\x1b[6n\x1b[c";
// kitty flags 1 | 4 | 8 | 16: unambiguous codes, the US position of each key (for its scan code),
// every key as a code with its Caps Lock and Num Lock state, and the text it types.
constexpr std::string_view kPushKeyboardFlags = "\x1b[>29u";
constexpr std::string_view kPopKeyboardFlags = "\x1b[<u";
constexpr std::string_view kEnterModes = "\x1b[?2004h\x1b[?25l";  // paste brackets, no cursor
// Paste brackets off, the cursor's shape as the terminal likes it, the cursor shown, colours
// reset.
constexpr std::string_view kLeaveModes = "\x1b[?2004l\x1b[0 q\x1b[?25h\x1b[0m";
// How long the terminal has to answer; a terminal that does not is taken to lack kitty's
// protocol (an answer that comes later still switches it on).
constexpr Nanos kAnswerTime = std::chrono::milliseconds(500);

// The signal handlers are the process's: one session at a time.
bool sessionOpen = false;

// Why the terminal cannot take escape sequences, if TERM says so: a "dumb" terminal, or none
// named. Empty when TERM names a terminal.
std::string cursorControlMissing() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  if (std::strcmp(term, "dumb") == 0) return "TERM is dumb";
  return {};
}

// Whether the terminal TERM names erases in the current background colour, as its terminfo entry
// says; a terminal without an entry is taken to, as nearly every terminal of today does.
bool terminalErasesInColour() {
  const char* term = std::getenv("TERM");
  return backColourErase(term != nullptr ? term : "",
                         terminfoDirectories(std::getenv("TERMINFO"), std::getenv("HOME"),
                                             std::getenv("TERMINFO_DIRS")))
      .value_or(true);
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& error) {
  if (sessionOpen) {
    error = "peldor: the terminal is already in use";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO)) {
    error = "peldor: standard input is not a terminal";
    return nullptr;
  }
  if (std::string reason = cursorControlMissing(); !reason.empty()) {
    error = "peldor: the terminal cannot place the cursor (" + reason + ")";
    return nullptr;
  }
  termios found{};
  if (tcgetattr(STDIN_FILENO, &found) != 0) {
    error = std::string("peldor: cannot read the terminal's modes: ") + strerror(errno);
    return nullptr;
  }
  // The screen goes to the terminal the keys come from, even when standard output is redirected.
  const char* name = ttyname(STDIN_FILENO);
  int outFd = name != nullptr ? ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  bool ownsOutFd = outFd >= 0;
  if (!ownsOutFd) {
    if (!isatty(STDOUT_FILENO)) {
      error = "peldor: cannot write to the terminal";
      return nullptr;
    }
    outFd = STDOUT_FILENO;
  }
  if (!signal_relay::install(error)) {
    error = "peldor: " + error;
    signal_relay::uninstall();
    if (ownsOutFd) close(outFd);
    return nullptr;
  }
  std::unique_ptr<TerminalSession> session(
      new TerminalSession(STDIN_FILENO, outFd, ownsOutFd, found));
  if (!session->handshake(error)) return nullptr;
  return session;
}

TerminalSession::TerminalSession(int inFd, int outFd, bool ownsOutFd, const termios& found)
    : inFd_(inFd),
      outFd_(outFd),
      ownsOutFd_(ownsOutFd),
      found_(found),
      out_(outFd),
      display_(out_),
      keyboard_(inFd, signal_relay::pipeFd(), clock_, *this),
      tones_([this] { display_.bell(); }) {
  sessionOpen = true;
}

TerminalSession::~TerminalSession() {
  tones_.stop();
  leaveTerminal();
  signal_relay::uninstall();
  if (ownsOutFd_) close(outFd_);
  sessionOpen = false;
}

bool TerminalSession::handshake(std::string& error) {
  enterTerminal(false);
  if (!inTerminal_) {
    error = std::string("peldor: cannot set the terminal's modes: ") + strerror(errno);
    return false;
  }
  keyboard_.expectCursorReport();
  out_.write(kQueries);
  // The answers come in the order asked, DA1's last, but may come late (a slow link): the
  // program starts without them after the time given, and one that comes later is still read as
  // an answer, never as a key.
  keyboard_.waitForReplies(clock_.now() + kAnswerTime, [this] { return attributesAnswered_; });
  int rows;
  int columns;
  querySize(rows, columns);
  display_.setBackColourErase(terminalErasesInColour());
  // Without a cursor report, all the rows the terminal shows go up into its history.
  bool known = startRow_ > 0;
  display_.takeOver(rows, columns, known ? startRow_ : rows, known ? startColumn_ : 2);
  keyboard_.ignoreKeysButEsc(display_.showsNotice());
  tookOver_ = true;
  updateEmergencyRestore();
  return true;
}

void TerminalSession::enterTerminal(bool pushKeyboardFlags) {
  if (!applyModes(inFd_, rawModesFrom(found_))) return;
  inTerminal_ = true;
  std::string bytes;
  if (pushKeyboardFlags && kittyKeyboard_) bytes += kPushKeyboardFlags;
  bytes += kEnterModes;
  out_.write(bytes);
  updateEmergencyRestore();
}

std::string TerminalSession::leavingBytes() const {
  std::string bytes;
  if (kittyKeyboard_) bytes += kPopKeyboardFlags;
  bytes += kLeaveModes;
  bytes += display_.leaveBelow();
  return bytes;
}

void TerminalSession::leaveTerminal() {
  if (!inTerminal_) return;
  signal_relay::clearEmergencyRestore();
  out_.write(leavingBytes());
  // Keys typed in kitty's encoding and not read mean nothing to the shell that comes next.
  if (kittyKeyboard_) tcflush(inFd_, TCIFLUSH);
  applyModes(inFd_, found_);
  inTerminal_ = false;
}

void TerminalSession::updateEmergencyRestore() {
  if (inTerminal_) signal_relay::setEmergencyRestore(outFd_, inFd_, found_, leavingBytes());
}

void TerminalSession::querySize(int& rows, int& columns) const {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  } else {
    rows = kRows;  // a terminal that does not say is taken to be the PC's screen
    columns = kColumns;
  }
}

void TerminalSession::resized() {
  if (!tookOver_ || !inTerminal_) return;
  int rows;
  int columns;
  querySize(rows, columns);
  display_.resize(rows, columns);
  keyboard_.ignoreKeysButEsc(display_.showsNotice());
  updateEmergencyRestore();
}

void TerminalSession::continued() {
  // Whoever had the terminal while the process was stopped may have changed its modes.
  if (!tookOver_ || !inTerminal_) return;
  applyModes(inFd_, rawModesFrom(found_));
  out_.write(kEnterModes);
  resized();
}

void TerminalSession::stopRequested() {
  if (!inTerminal_) return;
  leaveTerminal();
  signal_relay::stopProcess();
  enterTerminal(true);
  resized();
}

void TerminalSession::replied(const TerminalReply& reply) {
  switch (reply.kind) {
    case TerminalReply::Kind::KeyboardFlags:
      if (!kittyKeyboard_ && inTerminal_) {
        kittyKeyboard_ = true;
        out_.write(kPushKeyboardFlags);
        updateEmergencyRestore();
      }
      break;
    case TerminalReply::Kind::DeviceAttributes:
      attributesAnswered_ = true;
      break;
    case TerminalReply::Kind::CursorPosition:
      // Where the program's area starts is settled when it takes over the terminal.
      if (!tookOver_ && startRow_ == 0) {
        startRow_ = reply.first;
        startColumn_ = reply.second;
      }
      break;
  }
}

}  // namespace peldor
