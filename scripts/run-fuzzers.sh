#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a short, bounded time on its seed
# corpus. FUZZ_SECONDS sets the time per target (default 20), JOBS the parallel jobs of the build
# (default: the number of CPUs).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DPELDOR_TESTS=OFF -DPELDOR_FUZZERS=ON \
  -DPELDOR_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  >/dev/null
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target $(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//') \
  >build-fuzz.log 2>&1 || { tail -40 build-fuzz.log; exit 1; }
for target in fuzz/fuzz_*.cpp; do
  name=$(basename "$target" .cpp)
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  echo "fuzzing ${name} for ${seconds} s"
  build-fuzz/fuzz/"$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$work" "$corpus" \
    2>"build-fuzz/$name.log" || { tail -40 "build-fuzz/$name.log"; exit 1; }
  grep -E 'stat::number_of_executed_units' "build-fuzz/$name.log" || true
  rm -rf "$work"
done
