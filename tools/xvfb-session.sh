# Helpers for running the program under a virtual X display (sourced by run.sh and the
# end-to-end test). Needs Xvfb, xdotool, ImageMagick's import and, for two screens, xrandr.

# start_display WIDTHxHEIGHT [WIDTHxHEIGHT]: starts Xvfb on a free display number and exports
# DISPLAY. With a second size the desktop is a laptop's screen "eDP-1" (the primary one) with a
# projector "HDMI-1" to its right, as two monitors of one desktop; unplug_screen and plug_screen
# take the projector away and bring it back while programs run.
start_display() {
  local size=$1 second=${2:-} n root=$1 keep=()
  if [ -n "$second" ]; then
    root="$(( ${size%x*} + ${second%x*} ))x$(( ${size#*x} > ${second#*x} ? ${size#*x} : ${second#*x} ))"
    # Without it the monitors would go with the last client.
    keep=(-noreset)
  fi
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${root}x24" -nolisten tcp "${keep[@]}" >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      if xdpyinfo >/dev/null 2>&1; then
        [ -z "$second" ] && return 0
        xrandr --setmonitor eDP-1 "$(monitor_geometry "$size" 0)" screen >/dev/null &&
          plug_screen HDMI-1 "$second" "${size%x*}" && return 0
        break
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
  done
  echo "Xvfb did not start" >&2
  return 1
}

# monitor_geometry WIDTHxHEIGHT LEFT: the geometry xrandr takes for a monitor (about 96 dpi).
monitor_geometry() {
  local w=${1%x*} h=${1#*x}
  echo "${w}/$((w * 254 / 960))x${h}/$((h * 254 / 960))+${2}+0"
}

# plug_screen NAME WIDTHxHEIGHT LEFT / unplug_screen NAME: a monitor appears or goes.
plug_screen() { xrandr --setmonitor "$1" "$(monitor_geometry "$2" "$3")" none >/dev/null; }
unplug_screen() { xrandr --delmonitor "$1" >/dev/null; }

# stop_display: stops the display start_display started, if it did (callers run it on exit).
stop_display() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
}

# wait_window NAME [SECONDS]: waits until a visible window with that name exists; prints its id.
wait_window() {
  local name=$1 seconds=${2:-30} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# start_program NAME LOG PROGRAM ARGS...: starts PROGRAM in the background (its output added
# to LOG), sets $pid and waits up to a minute for a visible window called NAME. Xvfb has been
# seen to drop a new client's connection when other clients (xdotool polling for windows)
# connect at the same moment; Qt then ends the program at once. Such a program is started
# again, three times at most; one that runs without its window is a failure.
start_program() {
  local name=$1 log=$2 attempt
  shift 2
  for attempt in 1 2 3; do
    "$@" >>"$log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
      xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && return 1
    wait "$pid" 2>/dev/null || true
    echo "the program ended at its start (attempt $attempt), started again" >&2
  done
  return 1
}

screenshot() { import -window root "$1"; }
