#!/usr/bin/env bash
# Takes the screenshots of the user manual from the real program on a virtual screen, shrinks
# them to small palette PNGs and puts them into tools/manual/img/, then copies the manual to
# data/Help/.
#   tools/manual-screenshots.sh [LOTAVO] [WIDTHxHEIGHT]   (default: build/src/lotavo, 1366x768)
# Needs Xvfb, xdotool and ImageMagick (tools/packages.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
lotavo=$(realpath "${1:-$repo/build/src/lotavo}")
size=${2:-1366x768}
source "$here/xvfb-session.sh"

work=$(mktemp -d)
shots=$work/shots
cleanup() { [ -z "${pid:-}" ] || kill -9 "$pid" 2>/dev/null || true; stop_display; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/program" "$shots"
cp -r "$repo/data/." "$work/program/"
cp "$lotavo" "$work/program/lotavo"
# Full screen (the menus open with the right button), no animations.
for kv in WindowMode=2 frmAniPopAniMateOnShow=0 frmAniPopAniMateOnHide=0; do
  sed -i "/^\[Option\]/a $kv\r" "$work/program/lotavo.bin"
done

fail() { echo "manual-screenshots: $* (screen in /tmp/manual-screenshots-failure.png)" >&2; screenshot /tmp/manual-screenshots-failure.png 2>/dev/null || true; exit 1; }
# window NAME: the id of the visible window called NAME (a pattern), waiting for it
window() { wait_window "$1" 10 || fail "no window $1"; }
# shot NAME [WINDOW-ID]: the whole screen, or one window
shot() {
  sleep 0.8
  if [ -n "${2:-}" ]; then import -window "$2" "$shots/$1.png"; else screenshot "$shots/$1.png"; fi
}
# menu KEYS...: the right-button menu of the draw screen, walked with the keyboard
menu() {
  xdotool mousemove 700 600 click 3
  sleep 0.5
  xdotool key --delay 120 "$@"
}
close_window() { xdotool windowactivate "$1" 2>/dev/null || true; xdotool key Escape; sleep 0.6; }

start_display "$size"
start_program "Lotavo软件版" "$work/log.txt" "$work/program/lotavo" /NS || { cat "$work/log.txt"; fail "no draw screen"; }
main=$(window "^Lotavo软件版")
sleep 2
shot draw-screen

menu Down Down Right
shot menu-setup
convert "$shots/menu-setup.png" -crop 460x300+540+470 +repage "$shots/menu-setup.png"  # around the menu
xdotool key Escape Escape

# 设定 → 设置向导: first and fourth page
menu Down Down Right Return
wizard=$(window "^设置向导$")
shot wizard-mode "$wizard"
for _ in 1 2 3; do xdotool mousemove --window "$wizard" 336 317 click 1; sleep 0.4; done  # 下一步 >
shot wizard-numbers "$wizard"
close_window "$wizard"

# 设定 → 查看名单
menu Down Down Right Down Return
editor=$(window "^编辑抽奖名单")
shot list-editor "$editor"
close_window "$editor"

# 设定 → 奖级细节
menu Down Down Right Down Down Return
levels=$(window "^设定奖级细节$")
shot levels "$levels"
close_window "$levels"

# 设定 → 高级设定, its last tab
menu Down Down Right Down Down Down Return
panel=$(window "^高级设定$")
xdotool key ctrl+Tab
shot keys "$panel"
close_window "$panel"

# A press, its pop-up, the award screen, the results
xdotool mousemove 5 300
xdotool windowfocus "$main"
xdotool key space
window "^中奖人$" >/dev/null
shot winner-popup
xdotool key space; sleep 1.5
xdotool key Home
window "^抽奖名单$" >/dev/null
sleep 2
shot award-screen
xdotool key Home; sleep 1
menu Down Down Right Down Down Down Down Return
results=$(window "查看中奖结果|中奖名单")
shot results "$results"
close_window "$results"

mkdir -p "$here/manual/img"
for png in "$shots"/*.png; do
  # Palette PNGs at most 800 pixels wide keep the manual small.
  convert "$png" -strip -resize '800x800>' -dither FloydSteinberg -colors 192 "PNG8:$here/manual/img/$(basename "$png")"
done
# The program folder gets the manual as tools/make-data.sh would copy it.
mkdir -p "$repo/data/Help"
cp -r "$here/manual/." "$repo/data/Help/"
du -ch "$here/manual/img"/*.png | tail -n 1
