#!/usr/bin/env bash
# A laptop with a projector beside it: the draw goes full screen on the projector, a message
# for the operator opens on the laptop, and the projector pulled out with the winners up moves
# the draw to the laptop, where the pop-up still closes with Space and the draw goes on.
#   screens-check.sh <lotavo> <data folder> <artefacts folder>
set -euo pipefail
lotavo=$1 data=$2 artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-support.sh" screens-failure.png

# Full screen, as at the venue; the layout of the first start is kept.
sed -i 's/^FirstRun=1\r$/FirstRun=0\r\nWindowMode=2\r/' "$work/lotavo.bin"
grep -q '^WindowMode=2' "$work/lotavo.bin" || fail "settings not prepared"
start_display 1920x1080 1366x768
start_draw_screen
sleep 1
# "x,y wxh" of the first visible window with that name.
place() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  xdotool getwindowgeometry "$id" | awk '/Position/ {p = $2} /Geometry/ {g = $2} END {print p, g}'
}
[ "$(place "Lotavo软件版")" = "1920,0 1366x768" ] || fail "draw screen not on the projector: $(place "Lotavo软件版")"
screenshot "$artefacts/screens-projector.png"

# The level's press: the pop-up on the projector, then the projector goes.
draw=$(xdotool search --onlyvisible --name "Lotavo软件版" | head -n 1)
xdotool key --window "$draw" space
popup=$(wait_window "中奖人" 10) || fail "no pop-up"
sleep 1
unplug_screen HDMI-1
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the program ended when the projector was pulled out"
[ "$(place "中奖人")" = "0,0 1920x1080" ] || fail "pop-up not on the laptop: $(place "中奖人")"
[ "$(place "Lotavo软件版")" = "0,0 1920x1080" ] || fail "draw screen not on the laptop: $(place "Lotavo软件版")"
screenshot "$artefacts/screens-unplugged.png"
xdotool key --window "$popup" space
for _ in $(seq 50); do xdotool search --onlyvisible --name "中奖人" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name "中奖人" >/dev/null 2>&1 && fail "the pop-up did not close"

# Back again: the draw returns to the projector; the closing question is the operator's.
plug_screen HDMI-1 1366x768 1920
sleep 1.5
[ "$(place "Lotavo软件版")" = "1920,0 1366x768" ] || fail "draw screen not back on the projector"
kill -TERM "$pid"
wait_window "警告" 10 >/dev/null || fail "no closing question"
read -r at _ < <(place "警告")
[ "${at%,*}" -lt 1920 ] || fail "the close question is not on the laptop: $at"
screenshot "$artefacts/screens-question.png"
xdotool key n
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after No"
pid=
echo "screens check passed"
