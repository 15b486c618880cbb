#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes sure the Debian packages a job needs are installed: installs the missing ones with apt-get
# when run as root, names them otherwise. Usage: install-deps.sh run|test|bench|web
set -euo pipefail

build=(cmake g++ make pkg-config libasound2-dev libcli11-dev nlohmann-json3-dev)
test=(libgtest-dev libgmock-dev libvterm-dev tmux clang-14 libclang-rt-14-dev ngspice
  libbenchmark-dev libncurses-dev groff-base mandoc dpkg-dev libxml2-utils)
bench=(libbenchmark-dev libncurses-dev valgrind strace)
web=(emscripten node-acorn chromium libcli11-dev nlohmann-json3-dev)

case "${1:-run}" in
  run) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}") ;;
  bench) wanted=("${build[@]}" "${bench[@]}") ;;
  web) wanted=("${web[@]}") ;;
  *) echo "usage: $0 run|test|bench|web" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "PELDOR needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
