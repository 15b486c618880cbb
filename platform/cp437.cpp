// The code page 437 table.
#include "platform/cp437.h"

#include <array>

#include "platform/cp437_tables.h"

namespace peldor {
namespace {

std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

const std::array<std::string, 256>& utf8Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) t[b] = encodeUtf8(cp437ToUnicode(static_cast<unsigned char>(b)));
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp437ToUnicode(unsigned char byte) {
  if (byte < 32) return cp437_tables::kLow[byte];
  if (byte == 127) return U'\u2302';
  if (byte < 128) return byte;
  return cp437_tables::kHigh[byte - 128];
}

std::string_view cp437ToUtf8(unsigned char byte) {
  return utf8Table()[byte];
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  out.resize(utf8ToCp437(utf8, out.data()));
  return out;
}

}  // namespace peldor
