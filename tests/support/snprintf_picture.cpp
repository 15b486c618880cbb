// SPDX-License-Identifier: GPL-3.0-or-later
// The picture formatter as it first was, kept as the reference that the console's own must equal
// bit for bit: the exact expansion of the value from snprintf("%.150e"), rounded in a string.
#include "tests/support/snprintf_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace peldor::reference {
namespace {

constexpr int kSignificantDigits = 16;
// More places than any single has significant digits (at most 112), so the expansion is exact.
constexpr int kExactPlaces = 150;

// A magnitude as 0.d1d2d3... times ten to the power pointPos. The digits carry no leading and no
// trailing zeros; zero has no digits at all.
struct Decimal {
  std::string digits;
  int pointPos = 0;
};

// The digit at index i of the expansion, 0 outside the stored digits (places before the first
// or past the last).
char digitAt(const Decimal& d, int i) {
  if (i < 0 || i >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(i)];
}

void dropTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Keeps the first `keep` digits and adds one in the last kept place when the first dropped digit
// is 5 or more, carrying to the left; a carry out of the first digit gains a digit.
Decimal roundToDigits(const Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return d;
  if (keep < 0) return {};
  Decimal r{d.digits.substr(0, static_cast<std::size_t>(keep)), d.pointPos};
  if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
    int i = keep - 1;
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
      r.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++r.digits[static_cast<std::size_t>(i)];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.pointPos;
    }
  }
  dropTrailingZeros(r);
  return r;
}

// The magnitude of a finite single with 16 significant digits, the 16th rounded half up from the
// exact expansion of the stored value.
Decimal sixteenDigits(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0) return {};
  // glibc prints the exact binary value in full when given enough places.
  char text[kExactPlaces + 16];
  std::snprintf(text, sizeof text, "%.*e", kExactPlaces, magnitude);
  Decimal exact;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') exact.digits += *p;
  }
  exact.pointPos = std::atoi(p + 1) + 1;
  dropTrailingZeros(exact);
  return roundToDigits(exact, kSignificantDigits);
}

void appendDigits(std::string& out, const Decimal& d, int from, int count) {
  for (int i = 0; i < count; ++i) out += digitAt(d, from + i);
}

// "." and the decimals that follow the integer digits of d, when the picture has a point.
void appendDecimals(std::string& out, const Decimal& d, bool hasPoint, int decimals) {
  if (!hasPoint) return;
  out += '.';
  appendDigits(out, d, d.pointPos, decimals);
}

}  // namespace

std::string snprintfPicture(float value, std::string_view picture) {
  // Values with no finite result still print as a readable overflow field.
  if (std::isnan(value)) return "%NaN";
  if (std::isinf(value)) return value < 0 ? "%-Inf" : "%Inf";

  const std::size_t point = picture.find('.');
  const bool hasPoint = point != std::string_view::npos;
  const int p = static_cast<int>(hasPoint ? point : picture.size());
  const int f = hasPoint ? static_cast<int>(picture.size() - point - 1) : 0;

  const Decimal digits = sixteenDigits(value);
  // Negative zero is zero and has no sign; a value that rounds to zero keeps its sign.
  const int s = value < 0 ? 1 : 0;
  const Decimal rounded = roundToDigits(digits, digits.pointPos + f);
  const int n = rounded.digits.empty() ? 0 : std::max(rounded.pointPos, 0);

  std::string out;
  if (n + s <= p) {
    const int blanks = p - n - s;
    // A value below 1 shows a 0 before the point, after the sign, when there is room for it.
    const bool leadingZero = n == 0 && blanks >= 1;
    out.append(static_cast<std::size_t>(blanks - (leadingZero ? 1 : 0)), ' ');
    if (s == 1) out += '-';
    if (leadingZero) out += '0';
    appendDigits(out, rounded, 0, n);
    appendDecimals(out, rounded, hasPoint, f);
    return out;
  }

  out += '%';
  if (n + s - p <= 4) {
    if (s == 1) out += '-';
    appendDigits(out, rounded, 0, n);
    appendDecimals(out, rounded, hasPoint, f);
    return out;
  }

  // Exponent form: one place of the integer part is kept for the sign.
  int m = std::max(p - 1, 0);
  if (m + f == 0) m = 1;
  const Decimal shown = roundToDigits(digits, m + f);
  const int e = shown.pointPos - m;
  out += s == 1 ? '-' : ' ';
  appendDigits(out, shown, 0, m);
  if (hasPoint) {
    out += '.';
    appendDigits(out, shown, m, f);
  }
  out += 'E';
  out += e < 0 ? '-' : '+';
  const int absE = std::abs(e);
  if (absE < 10) out += '0';
  out += std::to_string(absE);
  return out;
}

}  // namespace peldor::reference
