// SPDX-License-Identifier: GPL-3.0-or-later
// Typed loads: a resistance, then optionally a sign and a reactance with j before or after it.
// Blanks anywhere are ignored, so "25 - j30" reads as well as "25-j30".
#include "loads/typed_load.h"

#include <cctype>
#include <cmath>
#include <string>

#include "loads/number_prefix.h"

namespace peldor::loads {

namespace {

// A finite unsigned number at the front of text, consumed.
std::optional<double> takeMagnitude(std::string_view& text) {
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return std::nullopt;
  const std::optional<NumberPrefix> number = numberPrefix(text);
  if (!number || !std::isfinite(number->value)) return std::nullopt;
  text.remove_prefix(number->length);
  return number->value;
}

bool takeChar(std::string_view& text, char wanted) {
  if (text.empty() || (text.front() != wanted)) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<circuit::Complex> parseTypedLoad(std::string_view typed) {
  std::string compact;
  for (char c : typed)
    if (c != ' ' && c != '\t') compact += c;
  std::string_view text = compact;

  takeChar(text, '+');
  const std::optional<double> resistance = takeMagnitude(text);
  if (!resistance) return std::nullopt;
  if (text.empty()) return circuit::Complex(*resistance, 0);

  double sign = 1;
  if (takeChar(text, '-'))
    sign = -1;
  else if (!takeChar(text, '+'))
    return std::nullopt;
  const bool jFirst = takeChar(text, 'j');
  const std::optional<double> reactance = takeMagnitude(text);
  if (!reactance) return std::nullopt;
  if (!jFirst && !takeChar(text, 'j')) return std::nullopt;
  if (!text.empty()) return std::nullopt;
  return circuit::Complex(*resistance, sign * *reactance);
}

}  // namespace peldor::loads
