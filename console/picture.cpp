// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in pictures: the 16-digit decimal form of a single, its rounding to the picture's
// places, the sign and the leading 0, and the "%" forms for a number too wide for its field.
// The decimal digits of the stored value are found exactly in fixed-size integer arithmetic: a
// single is m * 2^e with m below 2^24, so its integer part fits 128 bits and its fraction 192.
// Most fields need no digits beyond those shown: they are rounded in 64-bit fixed point.
#include "console/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace peldor {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::size_t kMaxPictureLength = 24;
constexpr int kSignificantDigits = 16;
// The exact digits that decide the 16-digit form: the 16 kept and the first one dropped.
constexpr int kDecidingDigits = kSignificantDigits + 1;
constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000ULL;
constexpr int kChunkDigits = 19;

// A magnitude as 0.d1d2d3... times ten to the power pointPos. The digits carry no leading zeros;
// zero has no digits at all.
struct Decimal {
  std::array<char, kDecidingDigits> digits{};
  int count = 0;
  int pointPos = 0;
};

// The digit at index i of the expansion, 0 outside the stored digits (places before the first
// or past the last).
char digitAt(const Decimal& d, int i) {
  if (i < 0 || i >= d.count) return '0';
  return d.digits[static_cast<std::size_t>(i)];
}

void dropTrailingZeros(Decimal& d) {
  while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
}

// Keeps the first `keep` digits and adds one in the last kept place when the first dropped digit
// is 5 or more, carrying to the left; a carry out of the first digit gains a digit.
Decimal roundToDigits(const Decimal& d, int keep) {
  if (keep >= d.count) return d;
  if (keep < 0) return {};
  Decimal r = d;
  r.count = keep;
  if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
    int i = keep - 1;
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
      r.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++r.digits[static_cast<std::size_t>(i)];
    } else {
      r.digits[0] = '1';  // all nines: 1 followed by zeros, which are dropped
      r.count = 1;
      ++r.pointPos;
    }
  }
  dropTrailingZeros(r);
  return r;
}

// Takes the digits of the exact expansion from the first on and keeps the deciding ones.
class DigitSink {
 public:
  bool full() const { return d_.count == kDecidingDigits; }
  const Decimal& decimal() const { return d_; }

  // A digit of the integer part, the most significant first; each moves the point right.
  void integerDigit(char digit) {
    ++d_.pointPos;
    keep(digit);
  }
  // A digit after the point; zeros before the first significant digit move the point left.
  void fractionDigit(char digit) {
    if (d_.count == 0 && digit == '0') {
      --d_.pointPos;
      return;
    }
    keep(digit);
  }

 private:
  void keep(char digit) {
    if (!full()) d_.digits[static_cast<std::size_t>(d_.count++)] = digit;
  }
  Decimal d_;
};

// The decimal digits of n, most significant first, `width` of them with leading zeros or, with
// a width of 0, as many as n has.
template <typename Take>
void forEachDigit(std::uint64_t n, int width, Take take) {
  std::array<char, kChunkDigits + 1> text{};
  int count = 0;
  do {
    text[static_cast<std::size_t>(count++)] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 || count < width);
  while (count > 0) take(text[static_cast<std::size_t>(--count)]);
}

void integerDigits(Uint128 n, DigitSink& sink) {
  // In chunks of 19 digits: the value of a single is below 2^128, so there are at most three.
  std::array<std::uint64_t, 2> chunks{};
  int count = 0;
  while (n >= kTenToThe19) {
    chunks[static_cast<std::size_t>(count++)] = static_cast<std::uint64_t>(n % kTenToThe19);
    n /= kTenToThe19;
  }
  auto take = [&sink](char digit) { sink.integerDigit(digit); };
  forEachDigit(static_cast<std::uint64_t>(n), 0, take);
  while (count > 0) forEachDigit(chunks[static_cast<std::size_t>(--count)], kChunkDigits, take);
}

// The digits of a fraction of `bits` binary places (at most 149), 19 at a time: the fraction as
// a fixed-point number of 192 bits is multiplied by 10^19 and what rises above the point is the
// next 19 digits. Exact, and it ends when the fraction is used up.
void fractionDigits(std::uint64_t fraction, int bits, DigitSink& sink) {
  std::array<std::uint64_t, 3> limbs{};  // least significant first
  const int shift = 192 - bits;
  const int word = shift / 64;
  const int offset = shift % 64;
  limbs[static_cast<std::size_t>(word)] = fraction << offset;
  // The fraction has fewer than 24 bits; those pushed past the word go into the next one. The
  // top word has no next: the fraction is below 2^bits, so nothing is pushed past 192 bits.
  if (offset > 40 && word < 2)
    limbs[static_cast<std::size_t>(word + 1)] = fraction >> (64 - offset);
  auto take = [&sink](char digit) { sink.fractionDigit(digit); };
  while (!sink.full() && (limbs[0] | limbs[1] | limbs[2]) != 0) {
    Uint128 carry = 0;
    for (std::uint64_t& limb : limbs) {
      const Uint128 product = static_cast<Uint128>(limb) * kTenToThe19 + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = product >> 64;
    }
    forEachDigit(static_cast<std::uint64_t>(carry), kChunkDigits, take);
  }
}

// A finite single's magnitude as mantissa * 2^exponent, the mantissa below 2^24.
struct Binary {
  std::uint64_t mantissa;
  int exponent;
};

Binary binaryOf(float value) {
  std::uint32_t bits;  // not std::bit_cast: the web build's library lacks it
  std::memcpy(&bits, &value, sizeof bits);
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint64_t fraction = bits & 0x7FFFFF;
  if (biasedExponent == 0) return {fraction, -149};
  return {fraction | 0x800000, biasedExponent - 150};
}

// The magnitude of a finite single with 16 significant digits, the 16th rounded half up from the
// exact expansion of the stored value.
Decimal sixteenDigits(float value) {
  const auto [mantissa, exponent] = binaryOf(value);
  if (mantissa == 0) return {};
  DigitSink sink;
  if (exponent >= 0) {
    integerDigits(static_cast<Uint128>(mantissa) << exponent, sink);
  } else {
    const int places = -exponent;
    const std::uint64_t integer = places < 24 ? mantissa >> places : 0;
    const std::uint64_t fraction = places < 24 ? mantissa & ((1ULL << places) - 1) : mantissa;
    if (integer != 0) integerDigits(integer, sink);
    if (fraction != 0) fractionDigits(fraction, places, sink);
  }
  Decimal exact = sink.decimal();
  dropTrailingZeros(exact);
  return roundToDigits(exact, kSignificantDigits);
}

constexpr std::array<std::uint64_t, kSignificantDigits> kPowersOfTen = [] {
  std::array<std::uint64_t, kSignificantDigits> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();
// The fixed-point rounding below takes at most 9 places, so that 10^9 times a mantissa stays
// within 64 bits (the argument for it holds up to 11).
constexpr int kMaxFixedPointPlaces = 9;
constexpr std::uint64_t kFixedPointLimit = kPowersOfTen[15];

// The magnitude rounded half up to `places` after the point, times 10^places, in 64-bit integer
// arithmetic: for at most 9 places and a value times 10^places below 10^15, where the 16-digit
// form rounds as the stored value does. With the value times 10^places as q + x, x its fraction,
// the 16-digit form rounds x to t = 16 - (digits of q) places (t = 16 when q is 0; an x below
// 0.1 gives 0 either way). A half or more stays one; an x short of a half could round up only
// if short by at most 10^-t / 2. But for some L, (q + x) * 2^L is a mantissa times 5^places,
// below 2^45, and q + x >= 10^(15-t): so 2^L is below 10^t / 28, and an x below a half is short
// of it by 2^-L at least, more than 10^-t / 2.
std::optional<std::uint64_t> placesInFixedPoint(float value, int places) {
  if (places > kMaxFixedPointPlaces) return std::nullopt;
  const auto [mantissa, exponent] = binaryOf(value);
  // value * 10^places = scaled * 2^exponent, scaled below 2^54
  const std::uint64_t scaled = mantissa * kPowersOfTen[static_cast<std::size_t>(places)];
  if (exponent >= 0) {
    if (exponent > 10) return std::nullopt;
    const std::uint64_t whole = scaled << exponent;
    if (whole >= kFixedPointLimit) return std::nullopt;
    return whole;
  }
  const int shift = -exponent;
  // Below 2^-10: rounds to 0.
  if (shift >= 64) return 0;
  const std::uint64_t whole = scaled >> shift;
  if (whole >= kFixedPointLimit) return std::nullopt;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return whole + ((scaled & ((half << 1) - 1)) >= half ? 1 : 0);
}

// The digits a fixed form shows: the rounded magnitude from its first integer place (none when
// it is below 1) down to the picture's last place after the point; 28 at most, four more than a
// picture has places.
struct FixedDigits {
  std::array<char, PictureField::kCapacity> chars{};
  int integers = 0;
  int count = 0;
};

// From the rounded magnitude times 10^places, below 10^16.
FixedDigits fixedDigits(std::uint64_t scaled, int places) {
  FixedDigits d;
  d.count = places;
  while (d.count < kSignificantDigits && scaled >= kPowersOfTen[static_cast<std::size_t>(d.count)])
    ++d.count;
  d.integers = d.count - places;
  for (int i = d.count - 1; i >= 0; --i) {
    d.chars[static_cast<std::size_t>(i)] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  return d;
}

// From the 16-digit form rounded to the places, which has `integers` digits before the point.
FixedDigits fixedDigits(const Decimal& rounded, int integers, int places) {
  FixedDigits d;
  d.integers = integers;
  d.count = integers + places;
  const int first = rounded.pointPos - integers;
  for (int i = 0; i < d.count; ++i)
    d.chars[static_cast<std::size_t>(i)] = digitAt(rounded, first + i);
  return d;
}

// The rounded magnitude as the fixed forms show it; none when, with the sign, it has more than
// four digits too many for the field, which then takes the exponent form.
std::optional<FixedDigits> fixedForm(float value, const PictureShape& shape, int sign) {
  const auto tooWide = [&](int integers) { return integers + sign - shape.before > 4; };
  if (const std::optional<std::uint64_t> scaled = placesInFixedPoint(value, shape.after)) {
    const FixedDigits d = fixedDigits(*scaled, shape.after);
    if (tooWide(d.integers)) return std::nullopt;
    return d;
  }
  const Decimal digits = sixteenDigits(value);
  const Decimal rounded = roundToDigits(digits, digits.pointPos + shape.after);
  const int integers = rounded.count == 0 ? 0 : std::max(rounded.pointPos, 0);
  if (tooWide(integers)) return std::nullopt;
  return fixedDigits(rounded, integers, shape.after);
}

void appendDigits(PictureField& out, const Decimal& d, int from, int count) {
  for (int i = 0; i < count; ++i) out.append(digitAt(d, from + i));
}

}  // namespace

std::optional<PictureShape> shapeOf(std::string_view picture) {
  if (picture.empty() || picture.size() > kMaxPictureLength) return std::nullopt;
  std::size_t point = picture.size();
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '#') continue;
    if (picture[i] != '.' || point != picture.size()) return std::nullopt;
    point = i;
  }
  const bool hasPoint = point != picture.size();
  if (hasPoint && picture.size() == 1) return std::nullopt;
  return PictureShape{static_cast<int>(point), hasPoint,
                      hasPoint ? static_cast<int>(picture.size() - point - 1) : 0};
}

PictureField formatPicture(float value, const PictureShape& shape) {
  PictureField out;
  // Values with no finite result still print as a readable overflow field.
  if (std::isnan(value)) {
    out.append("%NaN");
    return out;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "%-Inf" : "%Inf");
    return out;
  }

  const int p = shape.before;
  const bool hasPoint = shape.hasPoint;
  const int f = shape.after;

  // Negative zero is zero and has no sign; a value that rounds to zero keeps its sign.
  const int s = value < 0 ? 1 : 0;
  if (const std::optional<FixedDigits> fixed = fixedForm(value, shape, s)) {
    const int n = fixed->integers;
    const int blanks = p - n - s;
    if (blanks >= 0) {
      // A value below 1 shows a 0 before the point, after the sign, when there is room for it.
      const bool leadingZero = n == 0 && blanks >= 1;
      out.append(static_cast<std::size_t>(blanks - (leadingZero ? 1 : 0)), ' ');
      if (s == 1) out.append('-');
      if (leadingZero) out.append('0');
    } else {
      out.append('%');
      if (s == 1) out.append('-');
    }
    const std::string_view digits(fixed->chars.data(), static_cast<std::size_t>(fixed->count));
    out.append(digits.substr(0, static_cast<std::size_t>(n)));
    if (hasPoint) {
      out.append('.');
      out.append(digits.substr(static_cast<std::size_t>(n)));
    }
    return out;
  }

  out.append('%');
  // Exponent form: one place of the integer part is kept for the sign.
  int m = std::max(p - 1, 0);
  if (m + f == 0) m = 1;
  const Decimal digits = sixteenDigits(value);
  const Decimal shown = roundToDigits(digits, m + f);
  const int e = shown.pointPos - m;
  out.append(s == 1 ? '-' : ' ');
  appendDigits(out, shown, 0, m);
  if (hasPoint) {
    out.append('.');
    appendDigits(out, shown, m, f);
  }
  out.append('E');
  out.append(e < 0 ? '-' : '+');
  // At least two digits; a single's exponent has no more.
  forEachDigit(static_cast<std::uint64_t>(std::abs(e)), 2,
               [&out](char digit) { out.append(digit); });
  return out;
}

}  // namespace peldor
