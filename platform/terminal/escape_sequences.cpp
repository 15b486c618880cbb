// SPDX-License-Identifier: GPL-3.0-or-later
// Interpretation of complete CSI and SS3 sequences: parameters, then a table per form.
#include "platform/terminal/escape_sequences.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/terminal/pc_keys.h"

namespace peldor {
namespace {

constexpr int kMissing = -1;
constexpr int kLargestParameter = 9'999'999;

using Presses = std::vector<KeyPress>;

// The parameter bytes of a sequence: fields separated by ';', sub-fields by ':'. Parsed in place:
// each separator starts one value, so a sequence of kLongestSequence bytes has at most one more.
class Parameters {
 public:
  explicit Parameters(std::string_view text);

  char marker() const { return marker_; }
  bool valid() const { return valid_; }
  std::size_t fields() const { return fields_; }
  int get(std::size_t field, std::size_t sub, int fallback) const {
    if (field >= fields_ || sub >= end(field) - start_[field]) return fallback;
    int v = values_[start_[field] + sub];
    return v == kMissing ? fallback : v;
  }
  // The values of one field, none when the sequence has no such field.
  std::span<const int> field(std::size_t field) const {
    if (field >= fields_) return {};
    return {values_.data() + start_[field], end(field) - start_[field]};
  }

 private:
  static constexpr std::size_t kMostValues = kLongestSequence + 1;
  std::size_t end(std::size_t field) const {
    return field + 1 < fields_ ? start_[field + 1] : valuesUsed_;
  }
  void startField() {
    start_[fields_++] = static_cast<std::uint8_t>(valuesUsed_);
    values_[valuesUsed_++] = kMissing;
  }

  char marker_ = 0;  // a private marker ('?', '>', '<', '=') before the first field
  bool valid_ = true;
  std::size_t fields_ = 0;
  std::size_t valuesUsed_ = 0;
  std::array<std::uint8_t, kMostValues> start_;  // where each field's values begin
  std::array<int, kMostValues> values_;
};

Parameters::Parameters(std::string_view text) {
  if (text.size() > kLongestSequence) {  // more than the decoder ever holds
    valid_ = false;
    return;
  }
  std::size_t i = 0;
  if (!text.empty() && text[0] >= '<' && text[0] <= '?') marker_ = text[i++];
  if (i == text.size()) return;
  startField();
  for (; i < text.size(); ++i) {
    char c = text[i];
    int& value = values_[valuesUsed_ - 1];
    if (c >= '0' && c <= '9') {
      value = (value == kMissing ? 0 : value) * 10 + (c - '0');
      if (value > kLargestParameter) {
        valid_ = false;
        return;
      }
    } else if (c == ';') {
      startField();
    } else if (c == ':') {
      values_[valuesUsed_++] = kMissing;
    } else {
      valid_ = false;  // intermediates or misplaced markers: no key uses them
      return;
    }
  }
}

SequenceMeaning replyOf(TerminalReply::Kind kind, int first = 0, int second = 0) {
  SequenceMeaning m;
  m.reply = TerminalReply{kind, first, second};
  return m;
}

void key(Presses& out, const PcKey& pcKey, ReportedModifiers modifiers,
         std::optional<char32_t> typed = std::nullopt) {
  out.push_back(pressOf(pcKey, modifiers, typed));
}

void typedText(Presses& out, int character) {
  if (character > 0)
    if (auto press = pressOfTypedCharacter(static_cast<char32_t>(character))) out.push_back(*press);
}

// The modifiers of the legacy forms: CSI 1 ; m X, CSI n ; m ~, and an old lone CSI m X.
// Sets `release` for a kitty release event, which is no press.
ReportedModifiers legacyModifiers(const Parameters& p, bool alt, bool& release) {
  int parameter = p.fields() >= 2 ? p.get(1, 0, 1) : 1;
  release = p.fields() >= 2 && p.get(1, 1, 1) == 3;
  ReportedModifiers m = modifiersFromParameter(parameter);
  m.alt = m.alt || alt;
  return m;
}

// Keys named by the final byte of CSI 1 ; m X or SS3 X.
std::optional<PcKey> letterKey(char final, bool ss3) {
  switch (final) {
    case 'A':
      return cursorBlockKey(pc::kUp);
    case 'B':
      return cursorBlockKey(pc::kDown);
    case 'C':
      return cursorBlockKey(pc::kRight);
    case 'D':
      return cursorBlockKey(pc::kLeft);
    case 'H':
      return cursorBlockKey(pc::kHome);
    case 'F':
      return cursorBlockKey(pc::kEnd);
    case 'E':  // keypad 5 with Num Lock off (xterm)
    case 'G':  // the same on the Linux console
      return PcKey{pc::kKeypad5, false, kNoCharacter};
    case 'P':
      return functionKey(1);
    case 'Q':
      return functionKey(2);
    case 'R':
      if (ss3) return functionKey(3);  // CSI R: see cursorReportOrF3
      return std::nullopt;
    case 'S':
      return functionKey(4);
    default:
      return std::nullopt;
  }
}

// The keypad in application mode: SS3 j .. y, M and X.
std::optional<PcKey> applicationKeypadKey(char final) {
  static constexpr std::array<std::uint8_t, 10> kDigits = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                           0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (final >= 'p' && final <= 'y')
    return PcKey{kDigits[static_cast<std::size_t>(final - 'p')], false, '0' + (final - 'p')};
  switch (final) {
    case 'M':
      return PcKey{pc::kEnter, true, 13};
    case 'j':
      return PcKey{0x37, false, '*'};
    case 'k':
      return PcKey{0x4E, false, '+'};
    case 'l':
      return PcKey{pc::kDelete, false, ','};
    case 'm':
      return PcKey{0x4A, false, '-'};
    case 'n':
      return PcKey{pc::kDelete, false, '.'};
    case 'o':
      return PcKey{0x35, true, '/'};
    case 'X':
      return PcKey{0x0D, false, '='};
    default:
      return std::nullopt;
  }
}

// Keys of the CSI n ~ form.
std::optional<PcKey> tildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return cursorBlockKey(pc::kHome);
    case 2:
      return cursorBlockKey(pc::kInsert);
    case 3:
      return cursorBlockKey(pc::kDelete);
    case 4:
    case 8:
      return cursorBlockKey(pc::kEnd);
    case 5:
      return cursorBlockKey(pc::kPageUp);
    case 6:
      return cursorBlockKey(pc::kPageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return functionKey(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return functionKey(number - 11);
    case 23:
      return functionKey(11);
    case 24:
      return functionKey(12);
    case 57427:
      return PcKey{pc::kKeypad5, false, kNoCharacter};  // kitty KP_BEGIN
    default:
      return std::nullopt;
  }
}

// kitty's functional keys above 57344 that have a PC key: the keypad.
std::optional<PcKey> kittyFunctionalKey(int code) {
  static constexpr std::array<std::uint8_t, 10> kDigits = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                           0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (code >= 57399 && code <= 57408)
    return PcKey{kDigits[static_cast<std::size_t>(code - 57399)], false, '0' + (code - 57399)};
  switch (code) {
    case 57409:
      return PcKey{pc::kDelete, false, '.'};  // KP_DECIMAL
    case 57410:
      return PcKey{0x35, true, '/'};  // KP_DIVIDE, an 0xE0 key
    case 57411:
      return PcKey{0x37, false, '*'};  // KP_MULTIPLY
    case 57412:
      return PcKey{0x4A, false, '-'};  // KP_SUBTRACT
    case 57413:
      return PcKey{0x4E, false, '+'};  // KP_ADD
    case 57414:
      return PcKey{pc::kEnter, true, 13};  // KP_ENTER, an 0xE0 key
    case 57415:
      return PcKey{0x0D, false, '='};  // KP_EQUAL
    case 57416:
      return PcKey{pc::kDelete, false, ','};  // KP_SEPARATOR
    case 57417:
      return PcKey{pc::kLeft, false, kNoCharacter};
    case 57418:
      return PcKey{pc::kRight, false, kNoCharacter};
    case 57419:
      return PcKey{pc::kUp, false, kNoCharacter};
    case 57420:
      return PcKey{pc::kDown, false, kNoCharacter};
    case 57421:
      return PcKey{pc::kPageUp, false, kNoCharacter};
    case 57422:
      return PcKey{pc::kPageDown, false, kNoCharacter};
    case 57423:
      return PcKey{pc::kHome, false, kNoCharacter};
    case 57424:
      return PcKey{pc::kEnd, false, kNoCharacter};
    case 57425:
      return PcKey{pc::kInsert, false, kNoCharacter};
    case 57426:
      return PcKey{pc::kDelete, false, kNoCharacter};
    case 57427:
      return PcKey{pc::kKeypad5, false, kNoCharacter};  // KP_BEGIN
    default:
      return std::nullopt;  // lock and modifier keys, media keys, F13 and up
  }
}

constexpr int kKittyPause = 57362;

// CSI key[:shifted[:base]] ; modifiers[:event] ; text u (kitty), also the key of CSI 27;m;key ~.
void unicodeKey(int code, int shiftedCode, int baseCode, ReportedModifiers modifiers,
                std::span<const int> text, Presses& out) {
  if (code <= 0) {  // text with no key
    for (int c : text) typedText(out, c);
    return;
  }
  std::optional<PcKey> pcKey;
  switch (code) {
    case 27:
      pcKey = PcKey{pc::kEsc, false, 27};
      break;
    case 13:
      pcKey = PcKey{pc::kEnter, false, 13};
      break;
    case 9:
      pcKey = PcKey{pc::kTab, false, 9};
      break;
    case 8:
    case 127:
      pcKey = PcKey{pc::kBackspace, false, 8};
      break;
    default:
      if (code == kKittyPause) {
        if (modifiers.ctrl) {
          KeyPress ctrlBreak;
          ctrlBreak.isBreak = true;
          out.push_back(ctrlBreak);
        }
        return;
      }
      if (code >= 57344 && code <= 63743) {
        pcKey = kittyFunctionalKey(code);
      } else if (code >= 32) {
        // A text key: its scan code from the US position (the base layout key when the terminal
        // gives one), its character from the layout in use.
        int position = baseCode > 0 ? baseCode : code;
        auto us = usKeyFor(static_cast<char32_t>(position));
        if (!us) {
          // No key of the PC keyboard: the character is typed text when code page 437 has it,
          // and with Ctrl or Alt it is no key at all.
          if (modifiers.ctrl || modifiers.alt) return;
          typedText(out, !text.empty() && text[0] > 0 ? text[0] : code);
          for (std::size_t i = 1; i < text.size(); ++i) typedText(out, text[i]);
          return;
        }
        pcKey = PcKey{us->key.scanCode, false, code};
      }
  }
  if (!pcKey) return;
  std::optional<char32_t> typed;
  if (!text.empty() && text[0] > 0)
    typed = static_cast<char32_t>(text[0]);
  else if (modifiers.shift && shiftedCode > 0)
    typed = static_cast<char32_t>(shiftedCode);
  key(out, *pcKey, modifiers, typed);
  for (std::size_t i = 1; i < text.size(); ++i) typedText(out, text[i]);
}

void kittyKey(const Parameters& p, bool alt, Presses& out) {
  if (p.get(1, 1, 1) == 3) return;  // a release
  ReportedModifiers modifiers = modifiersFromParameter(p.get(1, 0, 1));
  modifiers.alt = modifiers.alt || alt;
  unicodeKey(p.get(0, 0, 0), p.get(0, 1, 0), p.get(0, 2, 0), modifiers, p.field(2), out);
}

SequenceMeaning tildeSequence(const Parameters& p, char final, bool alt, Presses& out) {
  int number = p.get(0, 0, kMissing);
  if (number == 200 && final == '~') {
    SequenceMeaning m;
    m.pasteStarts = true;
    return m;
  }
  bool release = false;
  ReportedModifiers modifiers = legacyModifiers(p, alt, release);
  if (release) return {};
  if (number == 27 && final == '~') {
    // xterm's modifyOtherKeys: CSI 27 ; m ; key ~, the key already shifted.
    int code = p.get(2, 0, 0);
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
    unicodeKey(code, 0, 0, modifiers, {}, out);
    return {};
  }
  if (final == '^') modifiers.ctrl = true;  // rxvt: the final byte carries the modifiers
  if (final == '$') modifiers.shift = true;
  if (final == '@') modifiers.shift = modifiers.ctrl = true;
  if (auto pcKey = tildeKey(number)) key(out, *pcKey, modifiers);
  return {};
}

void letterSequence(const Parameters& p, char final, bool alt, bool ss3, Presses& out) {
  bool release = false;
  ReportedModifiers modifiers = legacyModifiers(p, alt, release);
  if (p.fields() == 1 && p.get(0, 0, 1) > 1) {
    // CSI m X and SS3 m X of older terminals: the modifier stands alone.
    modifiers = modifiersFromParameter(p.get(0, 0, 1));
    modifiers.alt = modifiers.alt || alt;
  }
  if (release) return;
  if (!ss3 && final == 'Z') {  // back tab
    modifiers.shift = true;
    key(out, PcKey{pc::kTab, false, 9}, modifiers);
    return;
  }
  if (final >= 'a' && final <= 'd') {  // rxvt: CSI a..d Shift+arrows, SS3 a..d Ctrl+arrows
    (ss3 ? modifiers.ctrl : modifiers.shift) = true;
    key(out, *letterKey(static_cast<char>(final - 'a' + 'A'), ss3), modifiers);
    return;
  }
  auto pcKey = letterKey(final, ss3);
  if (!pcKey && ss3) pcKey = applicationKeypadKey(final);
  if (pcKey) key(out, *pcKey, modifiers);
}

// A cursor position report always carries two numbers: a bare CSI R is F3 (kitty 0.26 sends it so
// with its keyboard protocol on). xterm's legacy encoding sends F3 with a modifier as
// CSI 1 ; m R, m >= 2, the form of a report of row 1: while a report is owed it is that report,
// however late it comes; otherwise the key. Any other report, CSI 1 ; 1 R among them, is never a
// key: one that comes unasked is dropped.
SequenceMeaning cursorReportOrF3(const Parameters& p, bool alt, bool cursorReportOwed,
                                 Presses& out) {
  if (p.fields() == 0) {
    ReportedModifiers modifiers;
    modifiers.alt = alt;
    key(out, functionKey(3), modifiers);
    return {};
  }
  if (p.fields() != 2) return {};
  if (cursorReportOwed)
    return replyOf(TerminalReply::Kind::CursorPosition, p.get(0, 0, 1), p.get(1, 0, 1));
  if (p.get(0, 0, 1) != 1 || p.get(1, 0, 1) < 2) return {};
  bool release = false;
  ReportedModifiers modifiers = legacyModifiers(p, alt, release);
  if (!release) key(out, functionKey(3), modifiers);
  return {};
}

}  // namespace

SequenceMeaning interpretCsi(std::string_view parameters, char final, bool alt,
                             bool cursorReportOwed, Presses& presses) {
  const Parameters p(parameters);
  if (!p.valid()) return {};
  if (p.marker() == '?') {
    if (final == 'u') return replyOf(TerminalReply::Kind::KeyboardFlags, p.get(0, 0, 0));
    if (final == 'c') return replyOf(TerminalReply::Kind::DeviceAttributes);
    return {};
  }
  if (p.marker() != 0) return {};
  switch (final) {
    case 'u':
      kittyKey(p, alt, presses);
      return {};
    case '~':
    case '^':
    case '$':
    case '@':
      return tildeSequence(p, final, alt, presses);
    case 'R':
      return cursorReportOrF3(p, alt, cursorReportOwed, presses);
    default:
      letterSequence(p, final, alt, false, presses);
      return {};
  }
}

void interpretSs3(std::string_view parameters, char final, bool alt, Presses& presses) {
  const Parameters p(parameters);
  if (!p.valid() || p.marker() != 0) return;
  letterSequence(p, final, alt, true, presses);
}

}  // namespace peldor
