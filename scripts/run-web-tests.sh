#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser tests: builds the page (scripts/build-web.sh installs emscripten, Chromium and the
# npm packages when missing; emscripten's cache comes with its Debian package), writes the native
# program's screens for the scenarios with web_expected_screens, and replays the scenarios in
# headless Chromium (node's test runner, tests/web/*.test.mjs); the workbench's forms are checked
# against the native peldor, and the network's values in WebAssembly (node) against the x87's.
# Usage: scripts/run-web-tests.sh [native build dir]   (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build-test}

scripts/build-web.sh >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build-web -j "${JOBS:-8}" --target peldor_network_values >/dev/null
if [ ! -f "$native/CMakeCache.txt" ]; then
  scripts/install-deps.sh test
  cmake -S . -B "$native" >/dev/null
fi
cmake --build "$native" -j "${JOBS:-8}" --target web_expected_screens web_network_values peldor >/dev/null
"$native/tests/web_expected_screens" tests/web/scenarios.json data >build-web/expected.json

PELDOR_PAGE=build-web/page/index.html PELDOR_EXPECTED=build-web/expected.json PELDOR_NATIVE="$native/peldor" \
  PELDOR_NATIVE_VALUES="$native/tests/web_network_values" PELDOR_WEB_VALUES=build-web/peldor_network_values.js \
  node --test --test-reporter=spec tests/web/
