// SPDX-License-Identifier: GPL-3.0-or-later
// std::from_chars where the library reads doubles with it. Elsewhere strtod, which would take
// more than from_chars does (blanks, a plus, hexadecimal) and reads the decimal point of the
// current locale: those are ruled out first, and the C locale is given.
#include "loads/number_prefix.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace peldor::loads {

namespace {

bool startsNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto first = static_cast<unsigned char>(text.front());
  return std::isdigit(first) || first == '.' || std::isalpha(first);
}

#if __cpp_lib_to_chars < 201611L
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

bool hexadecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}
#endif

}  // namespace

std::optional<NumberPrefix> numberPrefix(std::string_view text) {
  if (!startsNumber(text)) return std::nullopt;
#if __cpp_lib_to_chars >= 201611L
  // from_chars itself, where the library has it for doubles: no copy, no locale, and several
  // times quicker than strtod on the numbers of a long load file.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return NumberPrefix{value, static_cast<std::size_t>(end - text.data())};
#else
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
#endif
}

}  // namespace peldor::loads
