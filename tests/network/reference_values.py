#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Independent reference for the network's worked values.

Every operation is done in exact rational arithmetic and then rounded to a 64-bit significand
(the extended format), round to nearest, ties to even; a stored step is then rounded to a
24-bit significand (single). Square roots are rounded correctly, as the extended square root
is. A square is taken exactly and rounded once: the program's power-function square can differ
in the last bits of the extended result, so each value is printed with its distance from the
nearest single rounding boundary, in units of the extended format's last place; a value far
from a boundary is the same single either way.

Prints the expected singles as hex bit patterns for tests/network/*.cpp.
"""
from fractions import Fraction as F
from math import isqrt
import struct

from rounding import round_to


def ext(x):
    return round_to(x, 64)


def sgl(x):
    return round_to(x, 24)


def sqrt_ext(x):
    """The square root rounded to nearest with a 64-bit significand."""
    assert x > 0
    s = 0
    while x * F(4) ** s < F(2) ** 126:
        s += 1
    while x * F(4) ** s >= F(2) ** 128:
        s -= 1
    y = x * F(4) ** s  # in [2^126, 2^128): the root lies in [2^63, 2^64)
    n = isqrt(y.numerator // y.denominator)  # n <= sqrt(y) < n + 1
    half = F(2 * n + 1, 2)
    assert y != half * half
    if y > half * half:
        n += 1
    return F(n) / F(2) ** s


def margin(v):
    """Distance of the extended value v from the nearest single rounding boundary, in extended ulps."""
    if v == 0:
        return float("inf")
    a = abs(v)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    single_ulp = F(2) ** (e - 23)
    ext_ulp = F(2) ** (e - 63)
    frac = (a / single_ulp) - (a / single_ulp).numerator // (a / single_ulp).denominator
    return float(abs(frac - F(1, 2)) * single_ulp / ext_ulp)


def bits(x):
    return "0x%08x" % struct.unpack("<I", struct.pack("<f", float(x)))[0]


def show(name, extended):
    s = sgl(extended)
    print(f"{name:28s} {bits(s)}  {float(s)!r:24s} margin {margin(extended):.3g} ext ulps")
    return s


def f32(decimal):
    return sgl(F(decimal))


ONE, FIFTY, HUNDRED = F(1), F(50), F(100)
PICO = f32("1e12")        # 999999995904
MICRO = f32("1e-6")       # 9.99999997e-07
MEGA = F(1000000)
TWOPI = f32("6.28318")
TWOPI_MEGA = F(6283180)


def design_omega(mhz):
    return sgl(ext(f32(mhz) * TWOPI_MEGA))


def manual_omega(mhz):
    hz = sgl(ext(f32(mhz) * MEGA))
    return sgl(ext(TWOPI * hz))


def reflection(rin, xin):
    a = ext(ext(ext(rin - FIFTY) ** 2) + ext(xin * xin))
    b = ext(ext(ext(rin + FIFTY) ** 2) + ext(xin * xin))
    return sqrt_ext(ext(a / b))


def swr(g):
    return ext(ext(ONE + g) / ext(ONE - g))


def series_to_parallel(r, x):
    t = sgl(ext(ext(x / ext(r * r)) * x))
    return ext(ext(t + ONE) * r)


def design(load_r, load_x, r0, mhz):
    omega = design_omega(mhz)
    x1 = sgl(sqrt_ext(ext(ext(r0 * FIFTY) + F(-2500))))
    x2 = sgl(sqrt_ext(ext(ext(r0 - load_r) * load_r)))
    xp1 = sgl(ext(ext(FIFTY * r0) / x1))
    xp2 = sgl(ext(ext(load_r * r0) / x2))
    x2 = sgl(ext(x2 + load_x))
    xl_ext = ext(ext(xp1 / ext(xp1 + xp2)) * xp2)
    print(f"-- design load {load_r} {float(load_x):+} r0 {r0} at {mhz} MHz (omega {omega})")
    for n, v in (("X1", x1), ("X2 after step 5", x2), ("XP1", xp1), ("XP2", xp2)):
        print(f"   {n:25s} {float(v)!r}")
    xl = show("  designXL", xl_ext)
    show("  capPF[1]", ext(PICO / ext(x1 * omega)))
    show("  capPF[2]", ext(PICO / ext(x2 * omega)))
    show("  indUH[1]", ext(ext(xl * MEGA) / omega))


print("-- omega, manual and design rule")
for mhz in ("3.5", "7.1", "14.2"):
    print(f"   {mhz:5s} manual {float(manual_omega(mhz))!r:14} design {float(design_omega(mhz))!r}")

print("-- reflection and SWR")
for rin, xin in ((F(100), F(0)), (F(25), F(0)), (F(50), F(50)), (F(-25), F(0)),
                 (f32("0.01"), F(5700))):
    g = show(f"  refl rin {float(rin)} xin {float(xin)}", reflection(rin, xin))
    show("  swr", swr(g))

print("-- lossy matched network (coilLossR 0.0625)")
rin, xin = F("50.11981201171875"), F("-0.159942626953125")
g = show("  reflectionMag", reflection(rin, xin))
show("  swr", swr(g))

print("-- loss")
rp1 = sgl(series_to_parallel(F(1, 16), F(125, 2)))
print(f"   rp1 {float(rp1)!r}")
for load_r in (F(50), F(300)):
    rp2 = sgl(series_to_parallel(load_r, F(-100)))
    print(f"   loadR {load_r}: rp2 {bits(rp2)} {float(rp2)!r}")
    g_sum = sgl(ext(ext(ONE / rp1) + ext(ONE / rp2)))
    g1 = sgl(ext(ONE / rp1))
    show(f"  lossFraction loadR {load_r}", ext(g1 / g_sum))
r0 = sgl(ext(ext(F(10000) / FIFTY) + FIFTY))
print(f"   r0True {float(r0)!r}")
show("  vC1", sqrt_ext(ext(ext(r0 * HUNDRED) + F(-5000))))
show("  vC2", ext(ext(sqrt_ext(ext(ext(r0 - FIFTY) * HUNDRED)) / F(-100)) * F(-100)))
# With load X 0.3 the branch sum -100 + 0.3 is not a single; it is divided by unrounded.
show("  vC2 load X 0.3", ext(ext(sqrt_ext(ext(ext(r0 - FIFTY) * HUNDRED)) / ext(F(-100) + f32("0.3"))) * F(-100)))

print("-- sqrt(20000) as a single for comparison:", bits(sgl(sqrt_ext(F(20000)))))

design(F(50), F(0), F(100), "3.5")
design(F(25), F(-30), F(100), "7")
design(F(200), F(50), F(400), "14")


def analyse(c1, c2, l, q, load_r, load_x, omega):
    """analyseNetwork after the manual entry: reactances, coil loss, the branches, rin, xin, SWR."""
    xc1 = sgl(ext(-PICO / ext(c1 * omega)))
    xc2 = sgl(ext(-PICO / ext(c2 * omega)))
    xl = sgl(ext(ext(l * omega) * MICRO))
    loss = sgl(ext(ext(ext(omega * l) * MICRO) / q))
    xa = sgl(ext(xc2 + load_x))
    sr, sx = sgl(ext(load_r + loss)), sgl(ext(xa + xl))
    d = sgl(ext(ext(sr * sr) + ext(sx * sx)))
    u = sgl(ext(ext(ext(sr * loss) + ext(sx * xl)) / d))
    v = sgl(ext(ext(ext(sr * xl) - ext(sx * loss)) / d))
    rin = show("  rin", ext(ext(u * load_r) - ext(v * xa)))
    x = sgl(ext(ext(load_r * v) + ext(u * xa)))
    xin = show("  xin", ext(x + xc1))
    show("  swr", swr(sgl(reflection(rin, xin))))


for mhz, rule in (("7.1", manual_omega), ("7.1", design_omega)):
    omega = rule(mhz)
    print(f"-- manual entry C1 C2 100 pF, L 5 uH, Q 1000000, load 50 at {mhz} MHz, omega {omega}")
    analyse(F(100), F(100), F(5), F(1000000), F(50), F(0), omega)
