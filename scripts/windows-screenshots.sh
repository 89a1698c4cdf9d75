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
# Rows of collected monitor logs and of the server list, as a log download would leave them.
sqlite3 "$program/config/FileInfo.dat" <<'SQL'
insert into fmlog (fid, serip, regdate, regtime, fileaction, filename, chkfileinfo, blockfileinfo, filesize) values
  ('m1', '192.168.1.21', '2026-12-10', '10:02:11', '新建', 'D:\wwwroot\shop\upload\x.php', '可疑文件（包含可疑关键字）', 'eval($_POST', '1204'),
  ('m2', '192.168.1.21', '2026-12-10', '10:05:40', '修改', 'D:\wwwroot\shop\index.php', '正常文件', '', '8311'),
  ('m3', '192.168.1.35', '2026-12-10', '10:07:03', '新建', 'E:\web\blog\wp-content\x.php', '木马文件（已拦截）', '已改名为 x.php.qev', '2290'),
  ('m4', '192.168.1.35', '2026-12-10', '10:09:27', '修改', 'E:\web\blog\cache\page.php', '白名单文件', '', '512'),
  ('m5', '192.168.1.21', '2026-12-10', '10:12:58', '新建', 'D:\wwwroot\shop\tmp\a.asp', '可疑文件（包含可疑关键字）', 'base64_decode', '733');
insert into serverip (ip, port, username, password, remark) values
  ('192.168.1.21', '8818', 'monitor', 'x', '商城'),
  ('192.168.1.35', '8818', 'monitor', 'x', '博客');
SQL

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
post close-dialog 1003        # the monitor-log view
shot sorrelmede-monitor-log.png
post 1047 1001                # back to the records, then the server list
shot sorrelmede-server-list.png
echo "$out"
