// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a decimal number at the front of a text, as std::from_chars does it for a double (by
// strtod in the C locale where the standard library has no from_chars for doubles).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace peldor::loads {

struct NumberPrefix {
  double value = 0;
  std::size_t length = 0;  // the characters the number took
};

// The longest number at the front of text, in from_chars' general form: an optional minus, then
// decimal digits with an optional point and exponent, or "inf", "infinity", "nan". No leading
// blank or plus, no hexadecimal. Nothing when there is no number or it is out of the double's
// range.
std::optional<NumberPrefix> numberPrefix(std::string_view text);

}  // namespace peldor::loads
