#!/bin/sh
# The web page's figures, printed side by side with the desktop where they
# compare: the program's size, the first frame, the steps per second held
# while playing, and the walkthrough replayed headless under node against the
# desktop program. Build first: scripts/build.sh and scripts/web.sh.
set -e
cd "$(dirname "$0")/.."
site=build-web/site
wasm=$(wc -c <"$site/vantor.wasm")
gz=$(gzip -9 -c "$site/vantor.wasm" | wc -c)
echo "wasm                         $((wasm / 1024)) KB, $((gz / 1024)) KB gzipped (targets <= 500 KB, <= 200 KB)"
echo "js, data                     $(($(wc -c <"$site/vantor.js") / 1024)) KB, $(($(wc -c <"$site/vantor.data") / 1024)) KB"
now() { date +%s%N; }
start=$(now)
(cd build/run && ../vantor --replay ../../data/walkthrough.txt --headless >/dev/null)
native=$((($(now) - start) / 1000000))
start=$(now)
(cd "$site" && node --no-experimental-fetch vantor.js --replay /walkthrough.txt --headless >/dev/null)
web=$((($(now) - start) / 1000000))
echo "headless walkthrough replay  desktop $native ms, node $web ms: $(echo "scale=2; $web / $native" | bc)x (target <= 3x)"
node bench/web_bench.js "$site"
