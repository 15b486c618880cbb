// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-level state machine of the key decoder: ground, ESC, CSI, SS3, the Linux console's
// CSI [ form, UTF-8 characters and bracketed paste.
#include "platform/terminal/key_decoder.h"

#include "platform/cp437.h"
#include "platform/terminal/escape_sequences.h"
#include "platform/terminal/pc_keys.h"

namespace peldor {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Room for the presses of a burst of keys; a paste that is not taken on the way may need more.
constexpr std::size_t kPressesReserved = 64;
constexpr std::size_t kRepliesReserved = 4;

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}
bool isFinal(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that starts none.
std::size_t utf8LengthOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

KeyDecoder::KeyDecoder() {
  presses_.reserve(kPressesReserved);
  replies_.reserve(kRepliesReserved);
}

void KeyDecoder::feed(std::string_view bytes, Nanos now) {
  expire(now);
  for (char c : bytes) step(static_cast<unsigned char>(c));
  lastByte_ = now;
}

void KeyDecoder::expire(Nanos now) {
  auto due = deadline();
  if (!due || now < *due) return;
  ReportedModifiers alt;
  alt.alt = true;
  switch (state_) {
    case State::Escape:
      presses_.push_back(pressOfControlByte(kEsc, alt_));
      break;
    case State::Csi:  // ESC [ alone is Alt+[
      if (sequenceLength_ == 0 && !overlong_) presses_.push_back(pressOf(usKeyFor('[')->key, alt));
      break;
    case State::Ss3:  // ESC O alone is Alt+Shift+O
      if (sequenceLength_ == 0) {
        alt.shift = true;
        presses_.push_back(pressOf(usKeyFor('o')->key, alt));
      }
      break;
    default:
      break;  // fragments of a sequence or of a UTF-8 character are dropped
  }
  state_ = State::Ground;
  alt_ = false;
}

std::optional<Nanos> KeyDecoder::deadline() const {
  if (state_ == State::Ground || state_ == State::Paste) return std::nullopt;
  return lastByte_ + kSequenceTimeout;
}

void KeyDecoder::takePresses(std::vector<KeyPress>& out) {
  out.insert(out.end(), presses_.begin(), presses_.end());
  presses_.clear();
}

void KeyDecoder::takeReplies(std::vector<TerminalReply>& out) {
  out.insert(out.end(), replies_.begin(), replies_.end());
  replies_.clear();
}

void KeyDecoder::step(unsigned char byte) {
  switch (state_) {
    case State::Ground:
      ground(byte);
      break;
    case State::Escape:
      escape(byte);
      break;
    case State::Csi:
      csi(byte);
      break;
    case State::Ss3:
      ss3(byte);
      break;
    case State::LinuxFunction:
      linuxFunction(byte);
      break;
    case State::Utf8:
      utf8(byte);
      break;
    case State::Paste:
      paste(byte);
      break;
  }
}

void KeyDecoder::ground(unsigned char byte) {
  alt_ = false;
  if (byte == kEsc) {
    state_ = State::Escape;
  } else if (isControl(byte)) {
    presses_.push_back(pressOfControlByte(byte, false));
  } else if (byte < 0x80) {
    typed(byte);
  } else {
    startUtf8(byte);
  }
}

void KeyDecoder::escape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    sequenceLength_ = 0;
    overlong_ = false;
    return;
  }
  if (byte == kEsc && !alt_) {  // ESC ESC: Alt with the key or sequence that follows
    alt_ = true;
    return;
  }
  if (alt_) {  // ESC ESC and something else: Alt+Esc, then that byte on its own
    presses_.push_back(pressOfControlByte(kEsc, true));
    state_ = State::Ground;
    ground(byte);
    return;
  }
  // ESC and a key: Alt held with that key.
  state_ = State::Ground;
  if (isControl(byte)) {
    presses_.push_back(pressOfControlByte(byte, true));
  } else if (byte < 0x80) {
    ReportedModifiers alt;
    alt.alt = true;
    auto us = usKeyFor(byte);
    alt.shift = us->shifted;
    presses_.push_back(pressOf(us->key, alt));
  } else {
    alt_ = true;
    startUtf8(byte);
  }
}

void KeyDecoder::csi(unsigned char byte) {
  if (sequenceLength_ == 0 && !overlong_ && byte == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  // rxvt ends modified function keys with '$', which is otherwise an intermediate byte.
  bool rxvtShift = byte == '$' && sequenceLength_ != 0 &&
                   sequence().find_first_not_of("0123456789") == std::string_view::npos;
  if (isFinal(byte) || rxvtShift) {
    state_ = State::Ground;
    if (overlong_) return;
    SequenceMeaning meaning =
        interpretCsi(sequence(), static_cast<char>(byte), alt_, cursorReportsOwed_ > 0, presses_);
    if (meaning.reply) {
      if (meaning.reply->kind == TerminalReply::Kind::CursorPosition) --cursorReportsOwed_;
      replies_.push_back(*meaning.reply);
    }
    if (meaning.pasteStarts) {
      state_ = State::Paste;
      pasteMatched_ = 0;
      pasteAfterCr_ = false;
      utf8Length_ = 0;
    }
    return;
  }
  if (byte >= 0x20 && byte <= 0x3F) {
    if (sequenceLength_ < kLongestSequence)
      sequence_[sequenceLength_++] = static_cast<char>(byte);
    else
      overlong_ = true;
    return;
  }
  abandon(byte);
}

void KeyDecoder::ss3(unsigned char byte) {
  if (isFinal(byte)) {
    state_ = State::Ground;
    interpretSs3(sequence(), static_cast<char>(byte), alt_, presses_);
    return;
  }
  if (byte >= '0' && byte <= ';' && sequenceLength_ < kLongestSequence) {
    sequence_[sequenceLength_++] = static_cast<char>(byte);
    return;
  }
  abandon(byte);
}

void KeyDecoder::linuxFunction(unsigned char byte) {
  if (byte >= 'A' && byte <= 'E') {  // the Linux console's F1 to F5
    ReportedModifiers modifiers;
    modifiers.alt = alt_;
    presses_.push_back(pressOf(functionKey(byte - 'A' + 1), modifiers));
    state_ = State::Ground;
    return;
  }
  abandon(byte);
}

void KeyDecoder::abandon(unsigned char byte) {
  // A sequence broken off by a byte that cannot continue it is dropped with that byte; an ESC
  // starts the next sequence.
  state_ = byte == kEsc ? State::Escape : State::Ground;
  alt_ = false;
}

void KeyDecoder::startUtf8(unsigned char lead) {
  utf8Expected_ = utf8LengthOf(lead);
  if (utf8Expected_ == 0) {  // a stray continuation byte or an invalid lead: dropped
    state_ = State::Ground;
    return;
  }
  utf8_[0] = static_cast<char>(lead);
  utf8Length_ = 1;
  state_ = State::Utf8;
}

void KeyDecoder::utf8(unsigned char byte) {
  if ((byte & 0xC0) != 0x80) {  // the character broke off: drop it, read the byte afresh
    state_ = State::Ground;
    ground(byte);
    return;
  }
  utf8_[utf8Length_++] = static_cast<char>(byte);
  if (utf8Length_ < utf8Expected_) return;
  state_ = State::Ground;
  Utf8Sequence decoded = decodeUtf8(utf8Bytes());
  if (decoded.length != utf8Length_) return;  // overlong or surrogate forms
  if (alt_) {
    alt_ = false;  // Alt with a character outside ASCII makes no PC key
    return;
  }
  typed(decoded.character);
}

void KeyDecoder::typed(char32_t character) {
  if (auto press = pressOfTypedCharacter(character)) presses_.push_back(*press);
}

void KeyDecoder::paste(unsigned char byte) {
  if (byte == static_cast<unsigned char>(kPasteEnd[pasteMatched_])) {
    if (++pasteMatched_ == kPasteEnd.size()) {
      state_ = State::Ground;
      pasteMatched_ = 0;
    }
    return;
  }
  // What looked like the terminator was text after all.
  for (std::size_t i = 0; i < pasteMatched_; ++i)
    pasteText(static_cast<unsigned char>(kPasteEnd[i]));
  pasteMatched_ = 0;
  if (byte == kEsc)
    pasteMatched_ = 1;
  else
    pasteText(byte);
}

void KeyDecoder::pasteText(unsigned char byte) {
  // Pasted text arrives as typed characters; its line ends (CR, LF or CR LF) are Enter.
  bool afterCr = pasteAfterCr_;
  pasteAfterCr_ = byte == '\r';
  if (utf8Length_ != 0) {
    if ((byte & 0xC0) == 0x80) {
      utf8_[utf8Length_++] = static_cast<char>(byte);
      if (utf8Length_ < utf8Expected_) return;
      Utf8Sequence decoded = decodeUtf8(utf8Bytes());
      utf8Length_ = 0;
      if (decoded.length != 0) typed(decoded.character);
      return;
    }
    utf8Length_ = 0;
  }
  if (byte == '\r' || (byte == '\n' && !afterCr)) {
    presses_.push_back(pressOfControlByte('\r', false));
  } else if (byte == '\t') {
    presses_.push_back(pressOfControlByte('\t', false));
  } else if (byte >= 0x20 && byte < 0x7F) {
    typed(byte);
  } else if (byte >= 0x80) {
    utf8Expected_ = utf8LengthOf(byte);
    if (utf8Expected_ != 0) {
      utf8_[0] = static_cast<char>(byte);
      utf8Length_ = 1;
    }
  }
}

}  // namespace peldor
