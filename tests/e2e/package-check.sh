#!/usr/bin/env bash
# Builds the Debian package, installs it, checks its desktop entry and AppStream data, and
# starts the installed program the way the desktop entry does, for a user with an empty
# home: the program folder is seeded in the user's data folder, the draw screen comes up and
# a press leaves a results file there. Needs root (dpkg); skipped otherwise.
#   package-check.sh <build folder> <artefacts folder>
set -euo pipefail
build=$1 artefacts=$2
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
source "$(dirname "$0")/../../tools/xvfb-session.sh"
work=$(mktemp -d)
mkdir -p "$artefacts"
# A machine that did not have the package before does not keep it.
installed_before=$(dpkg-query -W -f='${Status}' lotavo 2>/dev/null || true)
cleanup() {
  [ -z "${pid:-}" ] || kill -9 "$pid" 2>/dev/null || true
  stop_display
  rm -rf "$work"
  [ "$installed_before" = "install ok installed" ] || dpkg -r lotavo >/dev/null 2>&1 || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; screenshot "$artefacts/package-failure.png" 2>/dev/null || true; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/lotavo_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "dependencies: $(dpkg-deb -f "$deb" Depends)"
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
desktop=/usr/share/applications/org.lotavo.Lotavo.desktop
desktop-file-validate "$desktop" || fail "desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.lotavo.Lotavo.metainfo.xml >/dev/null || fail "metainfo"
[ -f /usr/share/icons/hicolor/256x256/apps/org.lotavo.Lotavo.png ] || fail "no icon"
[ -f /usr/share/lotavo/lotavo.bin ] && [ -x /usr/bin/lotavo-draw ] || fail "files not installed"

export HOME=$work/home XDG_DATA_HOME=
mkdir -p "$HOME"
folder="$HOME/.local/share/Lotavo软件"
command=$(sed -n 's/^Exec=//p' "$desktop")
start_display 1920x1080
start_program "Lotavo软件版" "$work/log.txt" $command /NS || { cat "$work/log.txt"; fail "no draw screen"; }
[ -f "$folder/lotavo.bin" ] && [ -f "$folder/Screen/1920x1080.ini" ] || fail "the user's folder was not seeded"
sleep 1
xdotool key space
wait_window "^中奖人$" 10 >/dev/null || fail "no winner pop-up"
sleep 1
screenshot "$artefacts/package-winner-popup.png"
xdotool key space  # the winners are written when the pop-up closes
for _ in $(seq 50); do ls "$folder"/*中奖名单*.txt >/dev/null 2>&1 && break; sleep 0.1; done
ls "$folder"/*中奖名单*.txt >/dev/null 2>&1 || fail "no results file in $folder"
kill -TERM "$pid"
wait_window "警告" 10 >/dev/null && xdotool key n
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pid=
echo "package ok: $(basename "$deb")"
