#!/bin/sh
# Runs the Windows test suite of a cross-built folder under Wine: one wineserver is started
# first and kept for the whole run (each test program then starts in a fraction of a second),
# and stopped again however CTest ends.
# Usage: scripts/wine-tests.sh BUILD_DIR [JOBS]
set -eu
build=$(cd "$1" && pwd)
jobs=${2:-2}
export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT INT TERM
wine cmd /c exit >/dev/null 2>&1 || true
cd "$build"
ctest --output-on-failure -j "$jobs"
