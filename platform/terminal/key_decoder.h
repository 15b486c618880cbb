// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder: turns the bytes a terminal sends into PC key presses and terminal replies. A
// pure function of bytes and time; a lone ESC is told from the start of a sequence by a timeout.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace peldor {

// An answer of the terminal to one of the session's queries.
struct TerminalReply {
  enum class Kind : std::uint8_t {
    KeyboardFlags,     // CSI ? flags u: the kitty keyboard protocol is there; first = flags
    DeviceAttributes,  // CSI ? ... c: the answer to DA1, which every terminal gives
    CursorPosition,    // CSI row ; column R: first = row, second = column
  };
  Kind kind;
  int first = 0;
  int second = 0;
  bool operator==(const TerminalReply&) const = default;
};

// The most parameter and intermediate bytes a CSI or SS3 sequence may carry; a longer sequence is
// no key and is dropped at its end.
inline constexpr std::size_t kLongestSequence = 64;

class KeyDecoder {
 public:
  // How long an incomplete sequence may wait for its next byte (ESC alone is the Esc key).
  static constexpr Nanos kSequenceTimeout = std::chrono::milliseconds(25);

  KeyDecoder();

  // Takes bytes that arrived at `now`.
  void feed(std::string_view bytes, Nanos now);
  // A cursor position query went to the terminal: until its answer comes, however late, the next
  // CSI row ; column R is that answer; otherwise CSI 1 ; m R (m >= 2) is F3 with modifiers.
  void expectCursorReport() { ++cursorReportsOwed_; }
  // Tells the decoder that time has passed: an incomplete sequence older than the timeout is
  // resolved (a lone ESC is the Esc key, other fragments are dropped).
  void expire(Nanos now);
  // When expire() will next have something to resolve.
  std::optional<Nanos> deadline() const;

  bool hasPresses() const { return !presses_.empty(); }
  bool hasReplies() const { return !replies_.empty(); }
  void takePresses(std::vector<KeyPress>& out);
  // Drops the presses decoded so far but not taken that `keep` does not hold for.
  template <typename Keep>
  void keepPresses(const Keep& keep) {
    std::erase_if(presses_, [&](const KeyPress& press) { return !keep(press); });
  }
  void takeReplies(std::vector<TerminalReply>& out);

 private:
  enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8, Paste };

  void step(unsigned char byte);
  void ground(unsigned char byte);
  void escape(unsigned char byte);
  void csi(unsigned char byte);
  void ss3(unsigned char byte);
  void linuxFunction(unsigned char byte);
  void utf8(unsigned char byte);
  void paste(unsigned char byte);
  void pasteText(unsigned char byte);
  void startUtf8(unsigned char lead);
  void typed(char32_t character);
  void abandon(unsigned char byte);
  std::string_view sequence() const { return {sequence_.data(), sequenceLength_}; }
  std::string_view utf8Bytes() const { return {utf8_.data(), utf8Length_}; }

  State state_ = State::Ground;
  bool alt_ = false;       // an ESC prefix stands before the key being decoded
  bool overlong_ = false;  // the sequence outgrew the buffer; it is dropped at its end
  // The parameter and intermediate bytes of the CSI or SS3 sequence, and the bytes of a UTF-8
  // character so far: held in place, so that decoding a key allocates nothing.
  std::array<char, kLongestSequence> sequence_{};
  std::size_t sequenceLength_ = 0;
  std::array<char, 4> utf8_{};
  std::size_t utf8Length_ = 0;    // bytes of the character so far
  std::size_t utf8Expected_ = 0;  // bytes its lead byte announced
  std::size_t pasteMatched_ = 0;  // bytes of the paste terminator seen so far
  bool pasteAfterCr_ = false;     // the last pasted character was CR (a following LF joins it)
  Nanos lastByte_{0};
  int cursorReportsOwed_ = 0;  // cursor position queries not answered yet
  // Kept between takes with their capacity, reserved for more than a burst of keys brings: only
  // a long paste that is not taken on the way makes them grow.
  std::vector<KeyPress> presses_;
  std::vector<TerminalReply> replies_;
};

}  // namespace peldor
