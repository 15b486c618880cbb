// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437: the glyph of every byte as Unicode, and back. The screen holds bytes; program
// texts are written in UTF-8 and turned into bytes with the _cp437 literal, while compiling.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437_tables.h"

namespace peldor {

// The Unicode character shown for a byte (byte 0 shows as a blank).
constexpr char32_t cp437ToUnicode(unsigned char byte) {
  if (byte < 32) return cp437_tables::kLow[byte];
  if (byte == 127) return U'\u2302';
  if (byte < 128) return byte;
  return cp437_tables::kHigh[byte - 128u];
}

// The UTF-8 form of every byte's glyph, made while compiling; every glyph is in the Basic
// Multilingual Plane, so three bytes at most. A fourth, always 0, lets a glyph be copied as one
// word.
struct Utf8Glyph {
  std::array<char, 4> bytes;
  std::uint32_t size;
};
inline constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
  std::array<Utf8Glyph, 256> glyphs{};
  for (std::size_t b = 0; b < glyphs.size(); ++b) {
    const char32_t c = cp437ToUnicode(static_cast<unsigned char>(b));
    Utf8Glyph& g = glyphs[b];
    if (c < 0x80) {
      g.bytes = {static_cast<char>(c), 0, 0, 0};
      g.size = 1;
    } else if (c < 0x800) {
      g.bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0, 0};
      g.size = 2;
    } else {
      g.bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F)), 0};
      g.size = 3;
    }
  }
  return glyphs;
}();

// The UTF-8 bytes of a byte's glyph.
constexpr std::string_view cp437ToUtf8(unsigned char byte) {
  return {kUtf8Glyphs[byte].bytes.data(), kUtf8Glyphs[byte].size};
}

// Decodes one well-formed UTF-8 sequence at the start of text: its length and character, or
// length 0 when the bytes there are not one.
struct Utf8Sequence {
  std::size_t length;
  char32_t character;
};

// The byte whose glyph is the character, or -1 when code page 437 has none. Characters below
// 128 are their own bytes.
constexpr int unicodeToCp437(char32_t character) {
  if (character < 128) return static_cast<int>(character);
  for (int i = 0; i < 128; ++i)
    if (cp437_tables::kHigh[static_cast<std::size_t>(i)] == character) return 128 + i;
  for (int i = 1; i < 32; ++i)
    if (cp437_tables::kLow[static_cast<std::size_t>(i)] == character) return i;
  if (character == U'\u2302') return 127;
  switch (character) {  // look-alikes that text written today uses for the same glyphs
    case U'\u03B2':
      return 0xE1;  // beta
    case U'\u03BC':
      return 0xE6;  // mu
    case U'\u2126':
      return 0xEA;  // ohm sign
    case U'\u2208':
      return 0xEE;  // element of
    default:
      return -1;
  }
}

constexpr Utf8Sequence decodeUtf8(std::string_view text) {
  if (text.empty()) return {0, 0};
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) return {1, lead};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not well formed.
  if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return {0, 0};
  return {length, c};
}

// Turns UTF-8 text into bytes, written to `out` (room for as many bytes as the text has); a
// character code page 437 lacks, or a broken sequence, becomes '?'. Returns the bytes written.
constexpr std::size_t utf8ToCp437(std::string_view utf8, char* out) {
  std::size_t written = 0;
  while (!utf8.empty()) {
    const Utf8Sequence sequence = decodeUtf8(utf8);
    if (sequence.length == 0) {
      out[written++] = '?';
      utf8.remove_prefix(1);
      continue;
    }
    const int byte = unicodeToCp437(sequence.character);
    out[written++] = byte < 0 ? '?' : static_cast<char>(byte);
    utf8.remove_prefix(sequence.length);
  }
  return written;
}
// The same into a string.
std::string utf8ToCp437(std::string_view utf8);

// A UTF-8 text given to the literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  // Not explicit: the literal's text converts to it.
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
  char chars[N];
};

// The bytes of a literal, turned while compiling.
template <std::size_t N>
struct Cp437Bytes {
  char chars[N];
  std::size_t size;
};
template <Utf8Literal text>
inline constexpr Cp437Bytes<sizeof(text.chars)> kCp437Of = [] {
  Cp437Bytes<sizeof(text.chars)> bytes{};
  bytes.size = utf8ToCp437(text.view(), bytes.chars);
  return bytes;
}();

// What the literal gives: the bytes, kept for the whole run, as a view or as a string.
class Cp437Text {
 public:
  constexpr explicit Cp437Text(std::string_view bytes) : bytes_(bytes) {}
  // Not explicit: the literal stands where a view or a string is wanted.
  constexpr operator std::string_view() const { return bytes_; }
  operator std::string() const { return std::string(bytes_); }
  constexpr std::size_t size() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

inline namespace literals {
template <Utf8Literal text>
constexpr Cp437Text operator""_cp437() {
  return Cp437Text(std::string_view(kCp437Of<text>.chars, kCp437Of<text>.size));
}
}  // namespace literals

}  // namespace peldor
