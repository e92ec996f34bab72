#!/usr/bin/env bash
# A draw prepared at 1920x1080 and run on the screens of other venues: at each size a press of
# ten in the multi-line draw and a press of ten with its pop-up put all ten in the results, and
# a close stores nothing of the other screen: back at 1920x1080 the layout section of the
# settings file is byte for byte what it was. A press of the whole 200-entry list at 1366x768
# pages through all 200. Screenshots go to the artefacts folder.
#   stage-trip-check.sh <lotavo> <data folder> <artefacts folder>
set -euo pipefail
lotavo=$1 data=$2 artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-support.sh" stage-trip-failure.png

# Level 3 of ten in one press; the pop-up without its animations, so that it is shot whole and
# gone at once.
set_key() { sed -i "s/^$1=.*\r\$/$1=$2\r/" "$work/lotavo.bin"; }
set_key RzSpinEdit3 10
set_key r3 10
sed -i '/^\[Option\]/a frmAniPopAniMateOnShow=0\r\nfrmAniPopAniMateOnHide=0\r' "$work/lotavo.bin"
layout() { sed -n '/^\[frmMainLabel\]/,/^\[/p' "$work/lotavo.bin"; }
# A screenshot without the inside of the frame, where the names roll.
shot_around_names() {
  screenshot "$1"
  local w=${2%x*} h=${2#*x}
  mogrify -fill black -draw "rectangle $((w * 7 / 100)),$((h * 345 / 1000)) $((w * 93 / 100)),$((h * 835 / 1000))" "$1"
}
# The names roll from the start; Space stops them.
press() { xdotool key space; }

# The winners in the results file of the draw; has_winners N waits a few seconds for N.
winners() {
  local results
  results=$(ls "$work"/*中奖名单*.txt 2>/dev/null | head -n 1)
  [ -n "$results" ] && grep -c . "$results" || echo 0
}
has_winners() {
  for _ in $(seq 50); do [ "$(winners)" -eq "$1" ] && return 0; sleep 0.1; done
  return 1
}

# The program closed as the operator closes it, and its files cleared for the next start.
close_program() {
  close_answering_no
  rm -f "$work"/*抽奖记录* "$work"/*中奖名单*
}

# press_ten SIZE: one start at SIZE in each draw mode, a press of ten, all ten recorded.
press_ten() {
  local size=$1
  start_display "$size"
  set_key ModeSelect 2
  start_draw_screen
  sleep 1
  [ "$size" = 1920x1080 ] && shot_around_names "$artefacts/trip-home-$((++homes)).png" "$size"
  press
  sleep 1.5
  screenshot "$artefacts/trip-multi-line-$size.png"
  has_winners 10 || fail "ten winners of the multi-line draw expected at $size, got $(winners)"
  close_program
  set_key ModeSelect 1
  start_draw_screen
  sleep 1
  press
  wait_window "^中奖人$" 5 >/dev/null || fail "no pop-up at $size"
  sleep 0.5
  screenshot "$artefacts/trip-popup-$size.png"
  xdotool key space
  has_winners 10 || fail "ten winners of the pop-up expected at $size, got $(winners)"
  close_program
  stop_display
}

homes=0
press_ten 1920x1080
before=$(layout)
for size in 1024x768 1280x800 1366x768 1600x900 2560x1080 3840x2160 1920x1080; do press_ten "$size"; done
[ "$(layout)" = "$before" ] || fail "the trip changed the stored layout: $(diff <(echo "$before") <(layout))"
changed=$(compare -metric AE "$artefacts/trip-home-1.png" "$artefacts/trip-home-2.png" null: 2>&1) || true
[ "$changed" = 0 ] || fail "back at 1920x1080 the screen is not what it was: $changed pixels differ"

# The whole list in one press: every page is shown, and the last one closes the pop-up.
set_key RzSpinEdit3 200
set_key r3 200
start_display 1366x768
start_draw_screen
sleep 1
press
wait_window "^中奖人$" 5 >/dev/null || fail "no pop-up of 200"
pages=0
while xdotool search --onlyvisible --name "^中奖人$" >/dev/null 2>&1 && [ "$pages" -lt 10 ]; do
  pages=$((pages + 1))
  sleep 0.5
  screenshot "$artefacts/trip-200-page$pages.png"
  xdotool key space
  sleep 0.8
done
[ "$pages" -gt 1 ] && [ "$pages" -lt 10 ] || fail "the pop-up of 200 took $pages pages"
has_winners 200 || fail "200 winners expected, got $(winners)"
close_program
echo "stage trip check passed"
