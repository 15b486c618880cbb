#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Near ties for the capacitor steps, for tests/network/capacitor_near_ties_test.cpp.

The steps 1e12 / (a b), and 1e12 / (a b) + step, are rounded once by the extended format and
once more to single when stored, with 1e12 held as the single 999999995904 = 15258789 2^16.
When 15258789 2^K + delta = ai bi m' for a small odd delta, ai and bi of at most 24 bits and an
odd m' of 25 bits, 1e12 / (a b) for a and b that are ai and bi times powers of two is m' times a
power of two times 1 - delta / N: a single's midpoint, missed by less than 2^-64. The x87 rounds onto it and the store sees a tie and takes
the even single, while binary128 keeps the offset and rounds the other way about half of the
time; with a step of 1 ohm added or taken away the sum is still such a near tie. Such N are found
by factoring (python3-sympy); printed are the arguments, scaled by powers of two into the ranges
the program meets (10 to 2000 pF, omega for 1 to 60 MHz, 1 ohm to 100 kohm), where the two
orders of rounding give different singles.
"""
from fractions import Fraction as F

from sympy import divisors

from rounding import round_to

PICO_INVERSE = F(999999995904)
ODD_PART = 15258789
OMEGA_LOW, OMEGA_HIGH = F(6283180), F(60 * 6283180)


def stored(quotient, step, bits):
    """The single from the quotient and the step, each step rounded to `bits` bits."""
    return round_to(round_to(round_to(quotient, bits) + step, bits), 24)


def split(n):
    """n = m' ai bi with m' of 25 bits and ai, bi of 11 to 24 bits, or None."""
    for m in divisors(n):
        if not 2**24 <= m < 2**25:
            continue
        rest = n // m
        for ai in divisors(rest):
            bi = rest // ai
            if 2**10 < ai < 2**24 and 2**10 < bi < 2**24:
                return ai, bi
    return None


def scaled_into(value, low, high):
    """value times the power of two that puts it in [low, high), or None."""
    while value >= high:
        value /= 2
    while value < low:
        value *= 2
    return value if value < high else None


def multiples(value, low, high):
    """Every value in [low, high) that is `value` times a power of two."""
    v = scaled_into(F(value), low, 2 * low)
    while v is not None and v < high:
        yield v
        v *= 2


def differing(factors, step, first_low, first_high, result_low, result_high):
    """The first pair of arguments made of `factors` whose single the rounding orders differ on."""
    for first in multiples(factors[0], first_low, first_high):
        for omega in multiples(factors[1], OMEGA_LOW, OMEGA_HIGH):
            quotient = PICO_INVERSE / (first * omega)
            if not result_low <= quotient + step < result_high:
                continue
            if stored(quotient, step, 64) != stored(quotient, step, 113):
                return [(first, omega)]
    return []


def near_ties(step, first_low, first_high, result_low, result_high, wanted):
    found = []
    for k in range(44, 50):
        for odd in range(1, 256, 2):
            for delta in (odd, -odd):
                n = (ODD_PART << k) + delta
                if abs(F(delta, n)) >= F(1, 2**64):
                    continue
                factors = split(n)
                if factors is None:
                    continue
                found += differing(factors, step, first_low, first_high, result_low, result_high)
                if len(found) >= wanted:
                    return found
    return found


def show(name, cases):
    print(f"// {name}")
    for first, omega in cases:
        print(f"    {{{float(first).hex()}f, {float(omega).hex()}f}},")


show("steppedCapacitorReactance, step +1", near_ties(1, F(10), F(2000), F(1), F(100000), 6))
show("steppedCapacitorReactance, step -1", near_ties(-1, F(10), F(2000), F(1), F(100000), 6))
show("capacitanceFor", near_ties(0, F(1), F(100000), F(10), F(2000), 6))
