// SPDX-License-Identifier: GPL-3.0-or-later
// The exponential and the logarithm that the searches place their points by, written in the
// four operations of the double format alone. The C libraries' exp and log round the last bit
// their own ways (glibc's, taken at run time for the processor, and the page's musl differ in
// about one result in a thousand), and a search that steps by them goes its own way from the
// first different bit; these give the same bits wherever doubles are IEEE binary64 and
// contractions are off. Within one unit in the last place of the exact value.
#pragma once

namespace peldor::circuit {

// e^x: infinity above the format's range, 0 below it.
double portableExp(double x);

// The natural logarithm: -infinity at 0, NaN below it.
double portableLog(double x);

}  // namespace peldor::circuit
