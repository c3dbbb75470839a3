#!/bin/sh
# Makes the README's pictures from the built game in a virtual X server:
# docs/screenshot.png, the first room of a new game with its head-up display;
# docs/world.png, room 15.2 halfway through the walkthrough (both portals
# open, the hero on the island); and docs/map.png, the map (M) at that moment.
# Build first (scripts/build.sh); needs xvfb, xdotool and imagemagick.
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
  import -window "$id" "$WORK/screenshot.png"
  kill "$pid"; wait "$pid" || true'
# Without metadata (times, paths): the picture changes only when the game does.
# Sixteen colours are enough for the game's palette of text on black and keep
# the file small (-quality 86: zlib level 8, adaptive filtering).
convert "$work/screenshot.png" -strip -colors 16 -quality 86 PNG8:docs/screenshot.png
echo "wrote docs/screenshot.png"

# The walkthrough replayed up to the hero's arrival on 15.2's island, then held
# there by a long step without input; then M opens the map, held again. Frames
# of 15 ms: the step is reached after about 71 seconds; the room's picture is
# taken 20 seconds later, the map's a minute after that.
STEP=4608
awk -v last="$STEP" '/^\+/ { n = substr($1, 2) + 0; if (step + n > last) exit; step += n } { print }' \
  data/walkthrough.txt >"$work/part.txt"
{ echo "+4000"; echo "+1 +M -M"; echo "+20000"; } >>"$work/part.txt"
{ cat build/run/vt-config.txt; echo; echo "frame_time:15,"; } >"$work/config.txt"
export WAIT=$((STEP * 15 / 1000 + 20))
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  cd "$ROOT/build/run"
  VANTOR_CONFIG="$WORK/config.txt" VANTOR_LOG="$WORK/replay.log" ../vantor --replay "$WORK/part.txt" &
  pid=$!
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "^Vantor\$" | head -1)
  sleep "$WAIT"
  import -window "$id" "$WORK/world.png"
  sleep 75
  import -window "$id" "$WORK/map.png"
  kill "$pid"; wait "$pid" || true'
for picture in world map; do
  convert "$work/$picture.png" -strip -colors 16 -quality 86 PNG8:docs/$picture.png
  echo "wrote docs/$picture.png"
done
