#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser page into build-web/page: the WebAssembly program and workbench (emscripten), xterm.js
# and the page's own files, the big ones packed in gzip. Installs what it needs first (Debian's emscripten and the page's npm
# packages). Usage: scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
[ -d web/node_modules ] || npm ci --prefix web --no-audit --no-fund >/dev/null

# Debian's emscripten finds its acorn through Debian's Node.js module directory.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build-web -j "${JOBS:-8}"

page=build-web/page
rm -rf "$page"
mkdir -p "$page"
cp web/page/index.html web/page/peldor-page.js web/page/peldor-page.css web/page/peldor-unpack.js "$page/"
# The PNG icons are the SVG one drawn at 192 and 512 px, for the browsers that install an app
# only with bitmap icons.
cp web/page/peldor-workbench-page.js web/page/peldor-icon.svg web/page/peldor-icon-192.png \
  web/page/peldor-icon-512.png web/page/peldor-sw.js web/page/peldor.webmanifest \
  web/node_modules/@xterm/xterm/css/xterm.css "$page/"
# The big scripts and the WebAssembly go in gzipped, as base64 text that a page opened from a
# file can read (it may not fetch them); peldor-unpack.js inflates and runs them.
{
  echo "// The page's scripts and WebAssembly, gzipped, in base64: written by scripts/build-web.sh."
  echo "var peldorPacked = {};"
  for part in web/node_modules/@xterm/xterm/lib/xterm.js build-web/peldor.js build-web/peldor.wasm \
    web/page/peldor-workbench-worker.js build-web/peldor_workbench.js build-web/peldor_workbench.wasm; do
    echo "peldorPacked[\"$(basename "$part")\"] = \"$(gzip -9cn "$part" | base64 -w0)\";"
  done
} >"$page/peldor-packed.js"
echo "The page is in $page: open $page/index.html"
