#!/bin/sh
# Makes docs/screenshot.png, the README's picture: the first room of a new
# game with its head-up display, taken from the built game in a virtual X
# server. Build first (scripts/build.sh); needs xvfb, xdotool and imagemagick.
set -e
cd "$(dirname "$0")/.."
root=$PWD
mkdir -p docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null ROOT="$root" WORK="$work"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  cd "$ROOT/build/run"
  # The log (and the save a stopped game leaves beside it) go to a scratch folder.
  VANTOR_LOG="$WORK/vantor.log" ../vantor &
  pid=$!
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "^Vantor\$" | head -1)
  sleep 1
  xdotool windowfocus --sync "$id"
  xdotool keydown p; sleep 0.1; xdotool keyup p
  sleep 2
  # A few steps and the aiming mark, so the picture shows them.
  xdotool keydown d; sleep 0.4; xdotool keyup d
  xdotool mousemove --window "$id" 700 300
  sleep 1
  import -window "$id" "$ROOT/docs/screenshot.png"
  kill "$pid"; wait "$pid" || true'
echo "wrote docs/screenshot.png"
