#!/usr/bin/env bash
# Two levels drawn, a normal close answered 否: the next start offers to continue and the
# draw goes on. Finished and closed with 是: the next start says nothing, and the record
# verifies complete with the 校验码 shown on the screen. Screenshots go to the artefacts folder.
#   close-reopen-check.sh <lotavo> <lotavo-draw> <data folder> <artefacts folder>
set -euo pipefail
lotavo=$1 draw=$2 data=$3 artefacts=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-support.sh" close-reopen-failure.png
start_display 1280x800

# Starts the program; sets ASKED to the caption of a message shown at the start (empty for
# none) and answers it with its default button. A program that ended at once (Xvfb dropped its
# connection, see start_program in tools/xvfb-session.sh) is started again.
launch() {
  local attempt
  for attempt in 1 2 3; do
    launch_once && return 0
    wait "$pid" 2>/dev/null || true
    echo "the program ended at its start (attempt $attempt), started again" >&2
  done
  fail "no draw screen: $(tail -n 5 "$work/log.txt")"
}
launch_once() {
  ASKED=
  "$work/lotavo" /NS >>"$work/log.txt" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    for caption in 询问 提示 警告 错误; do
      if xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1; then
        ASKED=$caption
        screenshot "$artefacts/close-reopen-start-$caption.png"
        xdotool key Return
        sleep 0.5
      fi
    done
    if xdotool search --onlyvisible --name "Lotavo软件版" >/dev/null 2>&1; then
      sleep 1.5  # a question would be up by now
      [ -z "$ASKED" ] && ! xdotool search --onlyvisible --name "^(询问|提示|警告|错误)$" >/dev/null 2>&1 && return 0
      [ -n "$ASKED" ] && return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  fail "no draw screen"
}
close_with() {
  kill -TERM "$pid"
  wait_window "警告" 10 >/dev/null || fail "no closing question"
  xdotool key "$1"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after $1"
  pid=
}
results() { ls "$work"/*中奖名单*.txt 2>/dev/null | head -n 1; }
count() { [ -n "$(results)" ] && iconv -f GBK -t UTF-8 "$(results)" | grep -c . || echo 0; }
# Space until the results file holds $1 lines; each pop-up closed with the next Space.
draw_until() {
  for _ in $(seq 40); do
    if [ "$(count)" -ge "$1" ]; then
      # The level's last press leaves its pop-up up until the next key.
      sleep 1
      if xdotool search --onlyvisible --name "^中奖人$" >/dev/null 2>&1; then xdotool key space; sleep 1; fi
      return 0
    fi
    xdotool key space
    # A Space that started the roll shows no pop-up; one that pressed shows it until the
    # next Space, after which the winners are written.
    if wait_window "^中奖人$" 4 >/dev/null; then
      sleep 0.3
      xdotool key space
      for _ in $(seq 30); do xdotool search --onlyvisible --name "^中奖人$" >/dev/null 2>&1 || break; sleep 0.1; done
    fi
    sleep 0.5
  done
  fail "only $(count) winners, $1 expected"
}

launch
[ -z "$ASKED" ] || fail "a fresh folder starts with a message: $ASKED"
draw_until 8  # level 3: five winners at once; level 2: three presses
close_with n

launch
[ "$ASKED" = 询问 ] || fail "the draw closed in the middle was not offered again (${ASKED:-nothing})"
screenshot "$artefacts/close-reopen-continued.png"
draw_until 9
sleep 1
screenshot "$artefacts/close-reopen-end.png"
xdotool key Home
wait_window "^抽奖名单$" 5 >/dev/null || fail "no award screen"
sleep 12  # scrolled to its last line, the 校验码
screenshot "$artefacts/close-reopen-award-screen.png"
xdotool key Home
sleep 0.5
close_with y

launch
[ -z "$ASKED" ] || fail "a finished draw closed with 是 gives a message at the next start: $ASKED"
screenshot "$artefacts/close-reopen-after-finish.png"
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pid=

[ "$(ls "$work"/*中奖名单*.txt | wc -l)" = 1 ] || fail "one results file expected: $(ls "$work")"
set +e
"$draw" --verify "$work" >"$artefacts/close-reopen-verify.txt" 2>&1
status=$?
set -e
[ "$status" = 0 ] || fail "verify ($status): $(cat "$artefacts/close-reopen-verify.txt")"
grep -q '^complete: ' "$artefacts/close-reopen-verify.txt" || fail "not complete"
code=$(sed -n 's/^校验码: //p' "$artefacts/close-reopen-verify.txt")
[ -n "$code" ] || fail "no 校验码"
[ "$(grep -c $'^finished\t' "$(ls "$work"/*抽奖记录.txt)")" = 1 ] || fail "one finished line expected"
echo "close and reopen end-to-end: continued after 否, no warning after 是, verified, 校验码 $code"
