#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One step of the test command, quiet while it goes well:
#   test-step.sh build TREE [cmake options]  configures and builds TREE with warnings as errors;
#                                             says one line, or shows the compiler's messages in
#                                             full when the build fails
#   test-step.sh check TREE                   runs TREE's tests; shows the failures in full, the
#                                             skipped tests and the summary
# JOBS sets the parallel jobs (default: the number of CPUs).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
step="$1"
tree="$2"
shift 2

case "$step" in
  build)
    mkdir -p "$tree"
    log="$tree/build.log"
    echo "building $tree${*:+ ($*)}"
    # Every option a step may set is given its default first and the step's own after it, so that
    # a tree configured otherwise before (by hand, or by an older test command) is built as the
    # step says and not as its cache remembers. The configure step's notices (a build without
    # sound, say) come through on stderr.
    cmake -S . -B "$tree" -DPELDOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDOR_TESTS=ON \
      -DPELDOR_SANITIZE=OFF -DPELDOR_BENCHMARKS=OFF -DPELDOR_SOUND=AUTO -DPELDOR_LONG_SWEEPS=OFF \
      "$@" >"$log"
    if ! cmake --build "$tree" -j "$jobs" >>"$log" 2>&1; then
      progress='^\[ *[0-9]+%\] (Building|Linking|Built target|Generating)'
      grep -vE "$progress|^(Scanning dependencies|Consolidate compiler|-- )" "$log" >&2
      echo "building $tree failed (the whole log: $log)" >&2
      exit 1
    fi
    ;;
  check)
    echo "testing $tree: $(cd "$tree" && ctest -N | sed -n 's/^Total Tests: //p') tests"
    (cd "$tree" && ctest -j "$jobs" --output-on-failure) |
      grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^Test project |^$'
    ;;
  *)
    echo "usage: $0 build TREE [cmake options] | check TREE" >&2
    exit 2
    ;;
esac
