// Code page 437: the glyph of every byte as Unicode, and back. The screen holds bytes; program
// texts are written in UTF-8 and turned into bytes with the _cp437 literal.
#pragma once

#include <string>
#include <string_view>

namespace peldor {

// The Unicode character shown for a byte (byte 0 shows as a blank).
char32_t cp437ToUnicode(unsigned char byte);
// The UTF-8 bytes of that character.
std::string_view cp437ToUtf8(unsigned char byte);
// The byte whose glyph is the character, or -1 when code page 437 has none. Characters below
// 128 are their own bytes.
int unicodeToCp437(char32_t character);
// Turns UTF-8 text into bytes; a character code page 437 lacks, or a broken sequence, becomes '?'.
std::string utf8ToCp437(std::string_view utf8);
// Decodes one well-formed UTF-8 sequence at the start of text: its length and character, or
// length 0 when the bytes there are not one.
struct Utf8Sequence {
  std::size_t length;
  char32_t character;
};
Utf8Sequence decodeUtf8(std::string_view text);

inline namespace literals {
inline std::string operator""_cp437(const char* text, std::size_t length) {
  return utf8ToCp437(std::string_view(text, length));
}
}  // namespace literals

}  // namespace peldor
