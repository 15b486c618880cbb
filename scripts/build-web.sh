#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser page into build-web/page: the WebAssembly program and workbench (emscripten), xterm.js
# and the page's own files. Installs what it needs first (Debian's emscripten and the page's npm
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
cp build-web/peldor.js web/page/index.html web/page/peldor-page.js web/page/peldor-page.css "$page/"
cp build-web/peldor_workbench.js "$page/peldor-workbench.js"
cp web/page/peldor-workbench-page.js "$page/"
cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css "$page/"
echo "The page is in $page: open $page/index.html"
