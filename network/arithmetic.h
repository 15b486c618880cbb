// SPDX-License-Identifier: GPL-3.0-or-later
// The extended arithmetic the formulas are evaluated in. Natively it is the x87's 80-bit long
// double. In WebAssembly long double is binary128 and its log2l only double precision, so there
// the extended format's steps are carried out in binary128, each rounded to a 64-bit significand,
// with x^2 from soft_extended.h; the tests run the same steps natively on __float128 against the
// x87's.
#pragma once

#include <cmath>

#include "network/soft_extended.h"

namespace peldor {

struct X87Arithmetic {
  using Ext = long double;
  static Ext square(Ext x) {
    if (x == 0) return 0;
    return exp2l(2 * log2l(fabsl(x)));
  }
  static Ext sqrt(Ext x) { return sqrtl(x); }
};

// T is a binary128 type whose square root is correctly rounded: musl's sqrtl in WebAssembly,
// glibc's sqrtf128 for __float128.
template <class T, T (*squareRoot)(T)>
struct Binary128Arithmetic {
  using Ext = soft::Extended<T>;
  static Ext square(Ext x) { return Ext::of(soft::square(x.v)); }
  static Ext sqrt(Ext x) { return Ext::squareRoot(x, squareRoot(x.v)); }
};

#ifdef __EMSCRIPTEN__
inline long double binary128Sqrt(long double x) {
  return sqrtl(x);
}
using BuildArithmetic = Binary128Arithmetic<long double, binary128Sqrt>;
#else
using BuildArithmetic = X87Arithmetic;
#endif

}  // namespace peldor
