# SPDX-License-Identifier: GPL-3.0-or-later
"""Exact rounding of rationals to a binary significand, for the reference scripts."""
from fractions import Fraction as F


def round_to(x, bits):
    """x rounded to a `bits`-bit significand, to nearest, ties to even."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    # a in [2^e, 2^(e+1)); scale so the significand has `bits` bits before the point
    scale = F(2) ** (bits - 1 - e)
    m = a * scale
    n = m.numerator // m.denominator
    rest = m - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    return sign * F(n) / scale
