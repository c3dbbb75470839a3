#!/bin/sh
# The desktop window's picture of room 00 at the start of a new game (the
# title, P, then nothing), for the page test to compare with: the built game
# replays a short recording in a window of a virtual X server.
#   desktop_room00.sh OUT.png
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'vantor-recording 1\nseed 7\n+1 +P -P\n+100000\n' >"$work/start.txt"
export ALSOFT_DRIVERS=null ROOT="$root" WORK="$work" OUT="$out"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  cd "$ROOT/build/run"
  VANTOR_LOG="$WORK/vantor.log" ../vantor --replay "$WORK/start.txt" &
  pid=$!
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "^Vantor\$" | head -1)
  sleep 2
  import -window "$id" "$OUT"
  kill "$pid"; wait "$pid" || true'
