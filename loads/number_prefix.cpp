// SPDX-License-Identifier: GPL-3.0-or-later
// strtod would take more than from_chars does (blanks, a plus, hexadecimal) and reads the
// decimal point of the current locale: those are ruled out first, and the C locale is given.
#include "loads/number_prefix.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace peldor::loads {

namespace {

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

bool startsNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto first = static_cast<unsigned char>(text.front());
  return std::isdigit(first) || first == '.' || std::isalpha(first);
}

bool hexadecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

std::optional<NumberPrefix> numberPrefix(std::string_view text) {
  if (!startsNumber(text)) return std::nullopt;
  // from_chars reads "0x10" as the 0 before the x.
  if (hexadecimal(text)) {
    const bool negative = text.front() == '-';
    return NumberPrefix{negative ? -0.0 : 0.0, negative ? 2u : 1u};
  }
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const double value = strtod_l(copy.c_str(), &end, cLocale());
  // A subnormal result is a number, as from_chars has it; zero or infinity from ERANGE is not.
  if (end == copy.c_str() || (errno == ERANGE && (value == 0 || std::isinf(value))))
    return std::nullopt;
  return NumberPrefix{value, static_cast<std::size_t>(end - copy.c_str())};
}

}  // namespace peldor::loads
