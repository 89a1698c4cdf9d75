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
# Windows with no display at all: Wine's null display driver. The desktop program's tests make
# their dialogs and message boxes hidden, and run the same with no X server. The prefix's
# desktop process reads the driver when it starts, so a server that ran before is ended first.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 || true
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p 2>/dev/null || true  # one may already run for this prefix
trap 'wineserver -k 2>/dev/null || true' EXIT INT TERM
wine cmd /c exit >/dev/null 2>&1 || true
# A drive of its own for the cleaning and restore tests: T: linked to a folder of the build. Wine
# reports it as a volume of its own (GetVolumePathNameW answers T:\).
mkdir -p "$build/wine-volume-t"
ln -sfn "$build/wine-volume-t" "$WINEPREFIX/dosdevices/t:"
export SORREL_WINE_VOLUME='T:\'
cd "$build"
# A test program that Wine itself failed to start ends in a few milliseconds with no output at
# all (seen once in many runs, never twice in a row); a failed test is run once more, and one
# that fails again fails the run.
ctest --output-on-failure --repeat until-pass:2 -j "$jobs"
