#!/bin/sh
# Builds the web page (scripts/web.sh) and tests it: node replays the
# walkthrough headless in the page's own program, then Debian's chromium,
# driven by playwright-core, plays the page (tests/web/page_test.js).
# Needs the desktop build (build/) for the desktop picture it compares with.
set -e
cd "$(dirname "$0")/.."
scripts/web.sh
root=$PWD
(cd tests/web && [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent)

echo "web: the walkthrough replayed headless under node"
out=$(cd build-web/site && node --no-experimental-fetch vantor.js --replay /walkthrough.txt --headless)
echo "$out"
echo "$out" | grep -q "the replay matched the recording"

echo "web: the page in a browser"
mkdir -p build-web/test
tests/web/desktop_room00.sh build-web/test/desktop-room00.png
node tests/web/page_test.js "$root/build-web/site" "$root/build-web/test/desktop-room00.png"
