#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark of a build configured with -DPELDOR_BENCHMARKS=ON, side by side in one run,
# and prints the figures as Markdown (kept in <build dir>/benchmarks.md as well): key actions with
# Google Benchmark, instruction counts with callgrind, heap allocations per key, bytes per update
# against ncurses, the real program's keys in a pseudo-terminal (CPU, bytes, system calls),
# start-up and peak memory, the picture formatter against its reference, the web build's
# arithmetic against the x87, idle CPU in four states in tmux, and the workbench's sweep and
# coverage.
# Usage: scripts/run-benchmarks.sh [build dir]   (default build-bench)
set -euo pipefail

build_arg=${1:-build-bench}
build=$(cd "$build_arg" && pwd)
bench="$build/bench"
program="$build/peldor"
report="$build/benchmarks.md"
work=$(mktemp -d)
socket="$work/tmux.sock"
hz=$(getconf CLK_TCK)

cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in valgrind tmux strace; do
  command -v "$tool" >/dev/null || { echo "run-benchmarks.sh needs $tool" >&2; exit 1; }
done

section() { printf '\n### %s\n\n' "$1"; }

key_actions() {
  section "Key actions, from the terminal's bytes to the last byte rendered (Google Benchmark)"
  echo "Median and coefficient of variation of 5 repetitions (the Iterations column counts those);"
  echo "\`bytes\` and \`updates\` are per key."
  echo
  echo '```'
  "$bench/peldor_key_actions" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true 2>/dev/null | grep -E '^(Benchmark|-+$)|_(median|cv) '
  echo '```'
}

instructions() {
  section "Instructions per key (callgrind, repeatable)"
  echo "| key | keys counted | instructions per key |"
  echo "|---|---:|---:|"
  local mode count label total
  while read -r mode count label; do
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/callgrind.$mode" \
      "$bench/peldor_instruction_session" "$mode" "$count" </dev/null >/dev/null 2>&1
    total=$(awk '/^totals:/ {print $2}' "$work/callgrind.$mode")
    echo "| $label | $count | $((total / count)) |"
  done <<'EOF'
up 100 Up arrow on the tuning screen
f10 20 F10 report on a freshly drawn tuning screen
help 20 F1, help page 1, from the tuning screen
screen 20 The last Enter of the entry: the design and the whole tuning screen drawn
EOF
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.session" \
    "$bench/peldor_instruction_session" session >/dev/null 2>&1
  total=$(awk '/^totals:/ {print $2}' "$work/callgrind.session")
  echo
  echo "Whole process of the fixed session (design path, Up, Down, F10, F1, Space): $total instructions."
}

update_bytes() {
  section "Bytes written per update against the cells that changed: ours and ncurses"
  echo "The same sequence of screens, every console update rendered; ncurses 6 is newterm on"
  echo "xterm-256color (80 x 25, idlok on, its blank light grey on black), refreshed per update."
  echo
  "$bench/peldor_update_bytes"
  local worse
  worse=$("$bench/peldor_update_bytes" --detail | grep '^update' || true)
  if [ -n "$worse" ]; then
    echo
    echo "Updates where ours wrote more bytes than ncurses:"
    echo
    sed 's/^/- /' <<<"$worse"
  fi
}

allocations() {
  section "Heap allocations per key (a counting operator new, benchmark devices)"
  "$bench/peldor_key_allocations" 100
}

pty_keys() {
  section "The real program's keys in a pseudo-terminal (80 x 25): CPU, bytes and system calls"
  echo "CPU from the kernel's accounting (sum_exec_runtime of all threads), read before each key"
  echo "and after its output; system calls by strace -c -f attached for the keys alone."
  echo
  "$bench/peldor_pty_keys" "$program" 400
  echo
  echo "The same keys to cat on a raw terminal (it reads each key and writes it back), for the"
  echo "cost of the pseudo-terminal, one read, one write and the wait alone:"
  echo
  "$bench/peldor_pty_keys" cat 400 | sed -n '1,4p' | sed 's/ on the tuning screen//'
  echo
  echo "The same keys to peldor_pty_reference (raw mode, one epoll set; for each key one wait,"
  echo "one read and one write of the Up arrow's 28 bytes), run beside the program:"
  echo
  "$bench/peldor_pty_keys" --bare "$bench/peldor_pty_reference" 400 | sed -n '1,4p' |
    sed 's/ on the tuning screen//'
  echo
  echo "The three at once, each in its own pseudo-terminal, every key to all three in turn (the"
  echo "order turned round every key), so that the machine's state is the same for each:"
  echo
  "$bench/peldor_pty_keys" --beside "$program" "$bench/peldor_pty_reference" 400 |
    sed 's/ on the tuning screen//'
}

pictures() {
  section "Pictures against the snprintf reference (long run)"
  "$bench/peldor_picture_agreement" 4 4
}

startup() {
  section "Start-up to the title box, and peak memory (pseudo-terminal, 80 x 25)"
  local output baseline
  if ! output=$("$bench/peldor_startup_probe" 20 "$program"); then
    echo "Not measured: $(tail -n 1 <<<"$output")"
    return
  fi
  baseline=$("$bench/peldor_startup_probe" 20 /bin/echo "PELDOR, version 1.50" | tail -n 2 | head -n 1)
  sed -n '1s/^run 1: /First run: /p' <<<"$output"
  echo
  tail -n 2 <<<"$output" | sed 's/^/- /'
  echo "- the same probe with /bin/echo printing the text (pseudo-terminal, fork and exec alone):" \
    "${baseline#start-up to the title box: }"
}

extended_square() {
  section "The web build's arithmetic against the x87 (10^8 inputs of each)"
  echo "x^2 of singles of every exponent, and the singles of the two formulas that take it."
  echo
  "$bench/peldor_extended_square_agreement" 100000000
}

web_page() {
  section "The browser page (headless Chromium, the page opened from its file)"
  local root
  root=$(cd "$(dirname "$0")/.." && pwd)
  if [ ! -f "$root/build-web/page/index.html" ]; then
    echo "Not measured: no page in build-web/page (make web builds it)."
    return
  fi
  node "$root/bench/web_page.mjs" "$root/build-web/page"
}

tmx() { tmux -S "$socket" -f /dev/null "$@"; }

wait_for() {
  local text=$1 deadline=$((SECONDS + ${2:-10}))
  while ((SECONDS < deadline)); do
    tmx capture-pane -p -t bench 2>/dev/null | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}

# Waits for the text, or says where the tour stopped.
reach() {
  wait_for "$1" && return 0
  echo
  echo "The tour stopped: \"$1\" did not appear."
  return 1
}

cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }

# Context switches: each time the program woke up and went back to sleep.
wakeups() { awk '/ctxt_switches:/ {n += $2} END {print n}' "/proc/$1/status"; }

idle_in() {
  local state=$1 pid=$2 before after woke
  sleep 1  # the screen settles
  before=$(cpu_ticks "$pid")
  woke=$(wakeups "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  woke=$(($(wakeups "$pid") - woke))
  echo "| $state | $((after - before)) | $(((after - before) * 1000 / hz)) ms | $woke |"
}

idle_cpu() {
  section "CPU used in 10 s of waiting (utime + stime from /proc/<pid>/stat, in tmux 80 x 25)"
  # The pane stays after the program ends, so that a program that does not start is told apart.
  tmx start-server \; set-option -g remain-on-exit on \; \
    new-session -d -s bench -x 80 -y 25 -c "$work" "exec '$program'"
  local pid
  pid=$(tmx display-message -p -t bench '#{pane_pid}')
  if ! wait_for "PELDOR, version 1.50"; then
    echo "Not measured: $program showed no title box (tmux pane:" \
      "$(tmx display-message -p -t bench 'dead #{pane_dead}, exit status #{pane_dead_status}'))."
    return
  fi
  echo "Clock ticks of $((1000 / hz)) ms; 0 means less than one tick in 10 s."
  echo
  echo "| waiting at | ticks | CPU time | context switches |"
  echo "|---|---:|---:|---:|"
  idle_in "the title box" "$pid"
  tmx send-keys -t bench a
  reach "Shall I DESIGN" || return 0
  tmx send-keys -t bench Enter
  reach "Load resistance" || return 0
  idle_in "an entry prompt (load resistance)" "$pid"
  local answer
  for answer in 50 0 100 3.5 100; do
    tmx send-keys -t bench -l "$answer"
    tmx send-keys -t bench Enter
    sleep 0.1
  done
  reach "Function keys" || return 0
  idle_in "the tuning screen" "$pid"
  tmx send-keys -t bench F1
  reach "press any key to continue" || return 0
  idle_in "the help prompt (F1)" "$pid"
  local peak
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  tmx send-keys -t bench Escape
  # tmux does not always learn the status of a pane's process that ended after a long run.
  local deadline=$((SECONDS + 5)) state="" ended="was still running after 5 s"
  while ((SECONDS < deadline)); do
    sleep 0.05
    state=$(tmx display-message -p -t bench '#{pane_dead} #{pane_dead_status}')
    if [ "${state%% *}" = 1 ]; then
      local code=${state#1 }
      ended=${code:+ended with status $code}
      ended=${ended:-ended}
      break
    fi
  done
  echo
  echo "Peak resident memory after the tour (VmHWM before ESC): $peak kB; after ESC the program" \
    "$ended."
}

sweep_coverage() {
  section "Workbench: a 100,000-point sweep and a 10,000-load coverage by threads (Google Benchmark)"
  echo "In process; medians of 3 repetitions, load average $(cut -d' ' -f1 /proc/loadavg) at the start."
  echo
  echo '```'
  "$bench/peldor_sweep_coverage" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep -E '^(Benchmark|-+$)|_median '
  echo '```'
}

{
  echo "Figures of one run of \`scripts/run-benchmarks.sh $build_arg\` on $(date -u +%Y-%m-%d):" \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) CPUs," \
    "Linux $(uname -r)."
  key_actions
  instructions
  allocations
  update_bytes
  pty_keys
  startup
  pictures
  extended_square
  web_page
  idle_cpu
  sweep_coverage
} | tee "$report"
