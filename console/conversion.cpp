// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion of a typed line into a number (blanks, sign, exponent, &H and &O forms, type
// marks) or into one text (quoted or plain, no comma).
#include "console/conversion.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace peldor {
namespace {

// Halfway between the largest single and the next power of two: from here on a value rounds to
// infinity as a single.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isOctalDigit(char c) {
  return c >= '0' && c <= '7';
}
bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isTypeMark(char c) {
  return c == '!' || c == '#' || c == '%' || c == '&';
}
char upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Reads the characters of `text` from `pos` on that satisfy `accept`.
template <typename Accept>
std::string_view takeWhile(std::string_view text, std::size_t& pos, Accept accept) {
  const std::size_t start = pos;
  while (pos < text.size() && accept(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Octal digits rewritten as hexadecimal ones, three bits each, so that both forms share one
// conversion.
std::string octalAsHex(std::string_view octal) {
  std::string bits;
  for (char c : octal) {
    const int v = c - '0';
    bits += (v & 4) != 0 ? '1' : '0';
    bits += (v & 2) != 0 ? '1' : '0';
    bits += (v & 1) != 0 ? '1' : '0';
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                  (bits[i + 3] - '0');
    hex += "0123456789ABCDEF"[v];
  }
  return hex;
}

bool isWholeWithin(double value, double low, double high) {
  return value == std::trunc(value) && value >= low && value <= high;
}

NumberConversion fail(NumberStatus status) {
  return {status, 0.0f};
}

}  // namespace

NumberConversion convertNumber(std::string_view line) {
  // Blanks count for nothing anywhere in the line, so "1 000" is 1000.
  std::string text;
  for (char c : line) {
    if (!isBlank(c)) text += c;
  }

  std::size_t pos = 0;
  std::string number;  // the cleaned number for strtod
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  bool hasDigits = false;

  if (pos < text.size() && text[pos] == '&') {
    ++pos;
    std::string_view digits;
    if (pos < text.size() && upper(text[pos]) == 'H') {
      ++pos;
      digits = takeWhile(text, pos, isHexDigit);
      number = "0x" + std::string(digits);
    } else {
      if (pos < text.size() && upper(text[pos]) == 'O') ++pos;
      digits = takeWhile(text, pos, isOctalDigit);
      number = "0x" + octalAsHex(digits);
    }
    if (digits.empty()) return fail(NumberStatus::Invalid);
    hasDigits = true;
  } else {
    const std::string_view whole = takeWhile(text, pos, isDigit);
    number = whole;
    hasDigits = !whole.empty();
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      const std::string_view fraction = takeWhile(text, pos, isDigit);
      number += '.';
      number += fraction;
      hasDigits = hasDigits || !fraction.empty();
    }
    if (pos < text.size() && (upper(text[pos]) == 'E' || upper(text[pos]) == 'D')) {
      if (!hasDigits) return fail(NumberStatus::Invalid);
      ++pos;
      std::string sign;
      if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) sign = text[pos++];
      const std::string_view exponent = takeWhile(text, pos, isDigit);
      // An exponent without digits is the exponent 0.
      if (!exponent.empty()) number += "e" + sign + std::string(exponent);
    }
  }

  char mark = 0;
  if (pos < text.size() && isTypeMark(text[pos])) {
    if (!hasDigits) return fail(NumberStatus::Invalid);
    mark = text[pos++];
  }
  if (pos != text.size()) return fail(NumberStatus::Invalid);

  // An empty line, or a sign or a point alone, is 0.
  if (!hasDigits) return {NumberStatus::Ok, 0.0f};

  double value = std::strtod(number.c_str(), nullptr);
  if (negative) value = -value;

  if (mark == '%' && !isWholeWithin(value, -32768.0, 32767.0)) {
    return fail(NumberStatus::TypeMismatch);
  }
  if (mark == '&' && !isWholeWithin(value, -2147483648.0, 2147483647.0)) {
    return fail(NumberStatus::TypeMismatch);
  }
  if (std::fabs(value) >= kSingleOverflow) return fail(NumberStatus::Overflow);
  // A magnitude too small for a single becomes 0, and a zero answer is a plain 0.
  const float single = static_cast<float>(value);
  return {NumberStatus::Ok, single == 0.0f ? 0.0f : single};
}

std::optional<std::string> convertText(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  const std::string_view rest = line.substr(pos);

  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    for (char c : rest.substr(close + 1)) {
      if (!isBlank(c)) return std::nullopt;
    }
    return std::string(rest.substr(1, close - 1));
  }

  // One value is asked for; a comma would start a second one.
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  std::size_t end = rest.size();
  while (end > 0 && rest[end - 1] == ' ') --end;
  return std::string(rest.substr(0, end));
}

}  // namespace peldor
