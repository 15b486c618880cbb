// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion of a typed line into a number or a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace peldor {

enum class NumberStatus { Ok, Invalid, Overflow, TypeMismatch };

struct NumberConversion {
  NumberStatus status;
  float value;  // 0 unless status is Ok
};

// Blanks anywhere, signs, E and D exponents, &H / &O / & forms, type marks ! # % &.
NumberConversion convertNumber(std::string_view line);

// Leading blanks skipped; a quoted text, or the rest of the line without trailing blanks and
// without a comma. Nothing when the line is not one valid text.
std::optional<std::string> convertText(std::string_view line);

}  // namespace peldor
