// SPDX-License-Identifier: GPL-3.0-or-later
// Complex division inline. The library's z / w calls the compiler's runtime (__divdc3), which
// divides by Smith's method after tests that scale the operands when they are near overflow or
// underflow, and recovers infinities and zeros from a result that came out NaN; in a tune that
// call was a fifth of the time. Here the same method is written out without the scalings: over
// the engine's working range (every figure within 1e-30 to 1e30, or zero) the scalings are by
// powers of two that change no bit, so the quotient is the runtime's to the last bit. A result
// that comes out NaN (a zero divisor, infinities) is handed to the runtime, as before.
#pragma once

#include <cmath>

#include "circuit/types.h"

namespace peldor::circuit {

inline Complex quotient(Complex z, Complex w) {
  const double a = z.real();
  const double b = z.imag();
  const double c = w.real();
  const double d = w.imag();
  double x;
  double y;
  if (std::fabs(c) < std::fabs(d)) {
    const double ratio = c / d;
    const double denominator = c * ratio + d;
    x = (a * ratio + b) / denominator;
    y = (b * ratio - a) / denominator;
  } else {
    const double ratio = d / c;
    const double denominator = d * ratio + c;
    x = (b * ratio + a) / denominator;
    y = (b - a * ratio) / denominator;
  }
  if (std::isnan(x) && std::isnan(y)) [[unlikely]]
    return z / w;
  return {x, y};
}

}  // namespace peldor::circuit
