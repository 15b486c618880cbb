# SPDX-License-Identifier: GPL-3.0-or-later
# The comparison for bench/workbench_process.sh: the sweep of peldor's bench (a 459.2 pF, 2.13 uH,
# 1000 pF network with coil Q 100 and capacitor Q 1000 into 25 - j30 ohm, 3 to 4.5 MHz) and a
# batch of networks, computed with numpy and written as CSV, as a script would do it.
#   python3 bench/workbench_numpy.py sweep POINTS > out.csv
#   python3 bench/workbench_numpy.py batch FILE > out.csv   (frequency_mhz,c1_pf,c2_pf,l_uh,
#                                                             load_r_ohm,load_x_ohm columns)
import sys

import numpy as np


def analyse(f_mhz, c1_pf, c2_pf, l_uh, load, coil_q=100.0, cap_q=1000.0, z0=50.0, power=100.0):
    w = 2 * np.pi * f_mhz * 1e6
    xl = w * l_uh * 1e-6
    zl = xl / coil_q + 1j * xl
    x1 = 1 / (w * c1_pf * 1e-12)
    x2 = 1 / (w * c2_pf * 1e-12)
    zc1 = x1 / cap_q - 1j * x1
    zc2 = x2 / cap_q - 1j * x2
    branch = zc2 + load
    shunt = zl * branch / (zl + branch)
    zin = zc1 + shunt
    g = np.abs((zin - z0) / (zin + z0))
    swr = (1 + g) / (1 - g)
    i1 = np.sqrt(power / zin.real)
    v_centre = i1 * shunt
    i2 = np.abs(v_centre / branch)
    load_w = i2 * i2 * np.real(load)
    loss_db = -10 * np.log10(load_w / power)
    vpk = np.sqrt(2) * np.stack([np.abs(i1 * zc1), np.abs(v_centre), np.abs(v_centre / branch * zc2)])
    return np.column_stack([f_mhz, zin.real, zin.imag, swr, loss_db, vpk.T])


def main():
    if sys.argv[1] == "sweep":
        f = np.linspace(3.0, 4.5, int(sys.argv[2]))
        table = analyse(f, 459.2, 1000.0, 2.13, 25 - 30j)
    else:
        d = np.loadtxt(sys.argv[2], delimiter=",", skiprows=1)
        # peldor's defaults for what the file does not give: lossless capacitors.
        table = analyse(d[:, 0], d[:, 1], d[:, 2], d[:, 3], d[:, 4] + 1j * d[:, 5], cap_q=np.inf)
    np.savetxt(sys.stdout, table, delimiter=",", fmt="%.17g",
               header="frequency_mhz,input_r_ohm,input_x_ohm,input_swr,loss_db,c1_vpk,l_vpk,c2_vpk",
               comments="")


main()
