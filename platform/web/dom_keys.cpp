// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardEvent to kitty sequence: the PC key by the event's physical position, the text by the
// layout's character, the keypad by what the system made of the key (a digit, or a movement).
#include "platform/web/dom_keys.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pc_keys.h"

namespace peldor {
namespace {

struct Named {
  std::string_view name;
  int value;
};

// Keys of the legacy-shaped forms: CSI 1 ; m X.
constexpr std::array<Named, 9> kLetterKeys = {{{"ArrowUp", 'A'},
                                               {"ArrowDown", 'B'},
                                               {"ArrowRight", 'C'},
                                               {"ArrowLeft", 'D'},
                                               {"Home", 'H'},
                                               {"End", 'F'},
                                               {"F1", 'P'},
                                               {"F2", 'Q'},
                                               {"F4", 'S'}}};

// ... and CSI n ; m ~.
constexpr std::array<Named, 13> kTildeKeys = {{{"Insert", 2},
                                               {"Delete", 3},
                                               {"PageUp", 5},
                                               {"PageDown", 6},
                                               {"F3", 13},
                                               {"F5", 15},
                                               {"F6", 17},
                                               {"F7", 18},
                                               {"F8", 19},
                                               {"F9", 20},
                                               {"F10", 21},
                                               {"F11", 23},
                                               {"F12", 24}}};

// Keys that kitty reports by a code of their own: CSI code ; m u.
constexpr std::array<Named, 12> kCodedKeys = {{{"Escape", 27},
                                               {"Enter", 13},
                                               {"Tab", 9},
                                               {"Backspace", 127},
                                               {"Pause", 57362},
                                               {"NumpadDivide", 57410},
                                               {"NumpadMultiply", 57411},
                                               {"NumpadSubtract", 57412},
                                               {"NumpadAdd", 57413},
                                               {"NumpadEnter", 57414},
                                               {"NumpadEqual", 57415},
                                               {"NumpadComma", 57416}}};

// The typing keys of the main block by position, with the character of the US layout.
constexpr std::array<Named, 12> kPunctuationKeys = {{{"Minus", '-'},
                                                     {"Equal", '='},
                                                     {"BracketLeft", '['},
                                                     {"BracketRight", ']'},
                                                     {"Backslash", '\\'},
                                                     {"Semicolon", ';'},
                                                     {"Quote", '\''},
                                                     {"Backquote", '`'},
                                                     {"Comma", ','},
                                                     {"Period", '.'},
                                                     {"Slash", '/'},
                                                     {"Space", ' '}}};

// The keypad's digit keys with Num Lock off: KP_INSERT, KP_END, KP_DOWN ... KP_PAGE_UP.
constexpr std::array<int, 10> kKeypadMovements = {57425, 57424, 57420, 57422, 57417,
                                                  57427, 57418, 57423, 57419, 57421};
constexpr int kKeypadZero = 57399;
constexpr int kKeypadDecimal = 57409;
constexpr int kKeypadDelete = 57426;

std::optional<int> find(const auto& table, std::string_view name) {
  for (const Named& n : table)
    if (n.name == name) return n.value;
  return std::nullopt;
}

// The character of `key` when it is one character (a key name such as "Enter" is longer).
std::optional<char32_t> characterOf(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Sequence decoded = decodeUtf8(key);
  if (decoded.length == 0 || decoded.length != key.size()) return std::nullopt;
  return decoded.character;
}

int modifierParameter(const DomModifiers& m) {
  return 1 + (m.shift ? 1 : 0) + (m.alt ? 2 : 0) + (m.ctrl ? 4 : 0) + (m.capsLock ? 64 : 0) +
         (m.numLock ? 128 : 0);
}

// CSI, the fields separated by ';', and the final byte.
std::string csi(const std::vector<long>& fields, char final) {
  std::string sequence = "\x1b[";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) sequence += ';';
    sequence += std::to_string(fields[i]);
  }
  sequence += final;
  return sequence;
}

std::string codedKey(int code, const DomModifiers& m, std::optional<char32_t> text) {
  std::vector<long> fields = {code};
  const int parameter = modifierParameter(m);
  if (parameter != 1 || text) fields.push_back(parameter);
  if (text) fields.push_back(static_cast<long>(*text));
  return csi(fields, 'u');
}

// The kitty code of a typing key of the main block, by position.
std::optional<int> typingKeyCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return code[3] - 'A' + 'a';
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return code[5];
  return find(kPunctuationKeys, code);
}

// A keypad key: a digit or the decimal point when the system made one of it (Num Lock on, as
// the system holds it), the movement key otherwise.
std::optional<std::string> keypadKey(std::string_view code, std::optional<char32_t> typed,
                                     DomModifiers m) {
  int digit = -1;
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
    digit = code[6] - '0';
  else if (code != "NumpadDecimal")
    return std::nullopt;
  const bool madeCharacter = typed && !m.ctrl && !m.alt && *typed != ' ';
  if (madeCharacter) {
    m.numLock = true;
    return codedKey(digit >= 0 ? kKeypadZero + digit : kKeypadDecimal, m, typed);
  }
  return codedKey(digit >= 0 ? kKeypadMovements[static_cast<std::size_t>(digit)] : kKeypadDelete, m,
                  std::nullopt);
}

}  // namespace

std::optional<std::string> kittySequenceOf(std::string_view code, std::string_view key,
                                           const DomModifiers& given) {
  DomModifiers m = given;
  if (m.altGraph) m.ctrl = m.alt = false;  // the layout's character, not a Ctrl+Alt combination
  const std::optional<char32_t> typed = characterOf(key);
  if (auto keypad = keypadKey(code, typed, m)) return keypad;
  const int parameter = modifierParameter(m);
  if (auto letter = find(kLetterKeys, code)) {
    const auto final = static_cast<char>(*letter);
    return parameter == 1 ? csi({}, final) : csi({1, parameter}, final);
  }
  if (auto number = find(kTildeKeys, code)) {
    return parameter == 1 ? csi({*number}, '~') : csi({*number, parameter}, '~');
  }
  if (auto coded = find(kCodedKeys, code)) {
    const bool keypadText = code != "NumpadEnter" && code.substr(0, 6) == "Numpad";
    return codedKey(*coded, m, keypadText && typed && !m.ctrl && !m.alt ? typed : std::nullopt);
  }
  if (auto typingKey = typingKeyCode(code)) {
    std::optional<char32_t> text;
    if (typed && !m.ctrl && !m.alt) text = typed;
    return codedKey(*typingKey, m, text);
  }
  return std::nullopt;
}

std::vector<KeyPress> pressesOf(std::string_view code, std::string_view key,
                                const DomModifiers& modifiers) {
  std::vector<KeyPress> presses;
  if (auto sequence = kittySequenceOf(code, key, modifiers)) {
    KeyDecoder decoder;
    decoder.feed(*sequence, Nanos{0});
    decoder.takePresses(presses);
    return presses;
  }
  // A key that no PC key has, such as the 102nd key of European keyboards: its character.
  const bool plain = modifiers.altGraph || (!modifiers.ctrl && !modifiers.alt);
  if (auto typed = characterOf(key); typed && plain)
    if (auto press = pressOfTypedCharacter(*typed)) presses.push_back(*press);
  return presses;
}

}  // namespace peldor
