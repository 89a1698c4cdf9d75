#!/bin/sh
# Makes the screenshots of the Windows desktop program in docs/ under Wine with Xvfb: a Chinese
# locale built beside the build (localedef, LOCPATH; the system is not touched), the CJK font
# fonts-wqy-microhei, Wine's own Tahoma and Marlett linked into a prefix of its own, a demo tree
# of special names scanned with sorrel.exe, then Sorrelmede.exe driven by posted command ids.
# Usage: scripts/windows-screenshots.sh BUILD_DIR [OUT_DIR]   (after make windows)
set -eu
build=$(cd "$1" && pwd)
out=$(mkdir -p "${2:-docs/screenshots}" && cd "${2:-docs/screenshots}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work="$build/screenshots"
rm -rf "$work"
mkdir -p "$work/locale" "$work/fb"

localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" 2>/dev/null || [ -d "$work/locale/zh_CN.UTF-8" ]
export LOCPATH="$work/locale" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
display=:${SCREENSHOT_DISPLAY:-97}
Xvfb "$display" -screen 0 1120x780x24 -fbdir "$work/fb" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT INT TERM
export DISPLAY="$display"
wineboot -i >/dev/null 2>&1
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in tahoma.ttf tahomabd.ttf marlett.ttf; do ln -sf "/usr/share/wine/fonts/$font" "$fonts/$font"; done
# A Wine desktop of its own draws the window frames (Xvfb has no window manager); every program of
# the prefix runs in it, so the command poster finds the window.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1120x780 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true  # the fonts and the desktop are read when the prefix starts again

program="$WINEPREFIX/drive_c/Sorrel"
mkdir -p "$program/config"
cp "$build/dist/Sorrelmede.exe" "$build/dist/Sorrelscan.exe" "$build/dist/sorrel.exe" "$program/"
cp "$build/dist/config/FileInfo.dat" "$build/dist/config/Sorrelscan.exe.in" "$program/config/"
site="$WINEPREFIX/drive_c/inetpub/wwwroot"
mkdir -p "$site/images/prn" "$site/upload"
for name in con.asp aux nul.txt a. "b " lpt9.php Com1 index.html; do printf '%s\n' "$name" > "$site/$name"; done
printf 'x\n' > "$site/upload/aux.php."
printf 'x\n' > "$site/images/prn/inside.txt"
wine 'C:\Sorrel\sorrel.exe' scan 'C:\inetpub\wwwroot' >/dev/null 2>&1 || true

shot() {
  sleep 3
  python3 "$here/xwd_to_png.py" "$work/fb/Xvfb_screen0" "$out/$1"
}
post() { wine "$build/tests/windows/sorrel_post_command.exe" "$@" >/dev/null 2>&1; }

wine 'C:\Sorrel\Sorrelmede.exe' >/dev/null 2>&1 &
post 1047                     # refresh: waits for the window first
shot sorrelmede-main.png
post 1099                     # the "更多功能" menu
shot sorrelmede-more-menu.png
post end-menu 1073 1048       # check all rows, then the clean command's confirmation
shot sorrelmede-clean-confirmation.png
echo "$out"
