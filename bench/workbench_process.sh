#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The workbench as a user runs it, whole process from start to exit, beside ngspice and numpy
# doing the same work: wall time (median of 5 runs) and peak resident memory (GNU time's %M).
#   bench/workbench_process.sh build-bench/peldor
# $PYTHON (default python3) runs the numpy script when it has numpy (Debian: python3-numpy).
# Figures only, for bench/README.md; no test times anything.
set -euo pipefail
peldor=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# "median_seconds peak_kB" of $runs runs of the command line given, its output to /dev/null.
runs=5
python=${PYTHON:-python3}
measure() {
  local times=() peak=0
  for ((run = 0; run < runs; ++run)); do
    /usr/bin/time -f '%e %M' -o run.time "$@" > /dev/null 2> /dev/null || true
    read -r seconds kilobytes < <(tail -n 1 run.time)
    times+=("$seconds")
    ((kilobytes > peak)) && peak=$kilobytes
  done
  printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")" "$peak"
}

row() {  # what, then the command line
  local what=$1
  shift
  read -r seconds kilobytes < <(measure "$@")
  printf '| %s | %s s | %s MB |\n' "$what" "$seconds" "$(awk "BEGIN {printf \"%.1f\", $kilobytes / 1024}")"
}

sweep="sweep --from 3 --to 4.5 --c1 459.2 --c2 1000 --l 2.13 --load 25-j30 --coil-q 100 --cap-q 1000"
coverage="coverage --freq 3.5 --swr 10 --phases 10000 --c1-range 5:500 --c2-range 5:500 --l-range 0.1:10 --csv"

# The same sweep in ngspice: its AC analysis of the network, the loss resistances and the load's
# capacitor fixed at their values at 3.75 MHz (ngspice holds a part's value across a sweep).
cat > sweep.cir <<'NETLIST'
* peldor bench sweep
V1 src 0 AC 1
R0 src in 50
C1 in n1 459.2p
RC1 n1 mid 0.0924245
L1 mid n2 2.13u
RL n2 0 0.501869
C2 mid n3 1000p
RC2 n3 n4 0.0424413
RLOAD n4 n5 25
CLOAD n5 0 1414.71p
.control
ac lin 100000 3meg 4.5meg
wrdata sweep.txt v(in) i(v1)
.endc
.end
NETLIST

# 100,000 networks for analyse --batch, and the same for numpy.
python3 - <<'PY'
import random
random.seed(1)
with open("networks.csv", "w") as f:
    f.write("frequency_mhz,c1_pf,c2_pf,l_uh,load_r_ohm,load_x_ohm\n")
    for _ in range(100000):
        f.write("%.6g,%.6g,%.6g,%.6g,%.6g,%.6g\n" % (random.uniform(1.8, 30), random.uniform(20, 400),
                random.uniform(20, 400), random.uniform(0.2, 28), random.uniform(5, 500),
                random.uniform(-500, 500)))
PY

# The same answer first: Zin at 3.75 MHz, where the netlist's fixed parts are exact.
sed 's/^ac lin 100000 3meg 4.5meg/ac lin 1 3.75meg 3.75meg/; s/^wrdata sweep.txt/print/' sweep.cir \
  > point.cir
# (ngspice -b ends with status 1 however the run went.)
spice_zin=$( (ngspice -b point.cir 2> /dev/null || true) | awk -F'[=,]' '
  /^v\(in\)/ { vr = $2; vi = $3 } /^i\(v1\)/ { ir = -$2; ii = -$3 }
  END { d = ir * ir + ii * ii; printf "%.6f %+.6fj", (vr * ir + vi * ii) / d, (vi * ir - vr * ii) / d }')
echo "Zin at 3.75 MHz: peldor $("$peldor" analyse --freq 3.75 --c1 459.2 --c2 1000 --l 2.13 \
  --load 25-j30 --coil-q 100 --cap-q 1000 --csv | tail -n 1 | cut -d, -f10,11 | tr , ' ') ohm;" \
  "ngspice $spice_zin ohm (v(in) / -i(v1), to its 7 printed digits)."
echo
echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; $(nproc) CPUs."
echo
echo '| run | wall time (median of 5 runs) | peak memory |'
echo '|---|---:|---:|'
row "peldor sweep, 100,000 points, --csv" "$peldor" $sweep --points 100000 --csv
row "peldor sweep, 100,000 points, --json" "$peldor" $sweep --points 100000 --json
row "peldor sweep, 100,000 points, table" "$peldor" $sweep --points 100000
for format in --csv --json ""; do
  row "peldor sweep, 100,000 points through 30 m of RG-213, ${format:-table}" \
    "$peldor" $sweep --points 100000 --line RG-213:30 $format
done
row "peldor sweep, 1,000,000 points, --csv" "$peldor" $sweep --points 1000000 --csv
runs=1
row "peldor sweep, 10,000,000 points, --csv (one run)" "$peldor" $sweep --points 10000000 --csv
row "peldor sweep, 10,000,000 points, --json (one run)" "$peldor" $sweep --points 10000000 --json
runs=5
row "ngspice -b, the same sweep of 100,000 points (wrdata)" ngspice -b sweep.cir
if "$python" -c 'import numpy' 2> /dev/null; then
  row "numpy, the same sweep of 100,000 points to CSV" "$python" "$here/workbench_numpy.py" sweep 100000
fi
for threads in 1 2 4 8 $(nproc); do
  row "peldor coverage, 10,000 loads, --threads $threads" "$peldor" $coverage --threads "$threads"
done
row "peldor analyse --batch, 100,000 networks" "$peldor" analyse --batch networks.csv
row "peldor analyse --batch, 100,000 networks, --json" "$peldor" analyse --batch networks.csv --json
if "$python" -c 'import numpy' 2> /dev/null; then
  row "numpy, the same 100,000 networks to CSV" "$python" "$here/workbench_numpy.py" batch networks.csv
fi
