// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text: the shortest form that reads back to the same double, for JSON and CSV, and
// a rounded form for people.
#pragma once

#include <cstddef>
#include <string>

namespace peldor::output {

// Shortest round-trip text of a finite value ("3.573", "1e-12"); "inf", "-inf" or "nan" otherwise.
std::string shortestText(double value);
// The same text appended to `out`, written in place (the rows of a long output make millions).
void appendShortest(std::string& out, double value);

// value with the given number of decimals ("4.472"); "inf", "-inf" or "nan" when not finite.
std::string fixedText(double value, int decimals);

// value with the given significant digits, in plain notation while that stays readable.
// significantText keeps trailing zeros, so a column's digits line up; compactText drops them.
std::string significantText(double value, int digits);
std::string compactText(double value, int digits);

// A figure for people, as fixedText or significantText give it, except that a figure with no
// finite value reads "infinite" ("-infinite"), one with no value at all (NaN) "undefined", and a
// figure that rounds to zero has no minus sign, which would only show the arithmetic's rounding.
// fixedFigure writes a figure of a thousand million or more in scientific form with as many
// decimals ("5.731e+28"): its digits in full would only widen a table past reading.
std::string fixedFigure(double value, int decimals);
std::string significantFigure(double value, int digits);

// A count of things for people: "1 load", "72 loads".
std::string countText(std::size_t count, const std::string& noun);
// The same for a noun whose plural is not its singular and an s: "2 exact matches".
std::string countText(std::size_t count, const std::string& one, const std::string& many);

}  // namespace peldor::output
