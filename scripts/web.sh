#!/bin/sh
# Builds the game as a web page into build-web/site/ (index.html, vantor.js,
# vantor.wasm, vantor.data, the font): a static site, served by
# scripts/serve-web.sh. The engine's examples become pages too, in
# build-web/examples/<name>/. The game's sounds come from the desktop build's
# synthesiser, built first into build/.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_WERROR="${VANTOR_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)" --target vt-sounds
# The WebAssembly compiler runs its tools with node, which must find
# Debian's own node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVANTOR_PLATFORM=web \
  -DVANTOR_WEB_SOUNDS="$PWD/build/run/sounds" \
  -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCHMARKS=OFF -DVANTOR_INSTALL=OFF >/dev/null
# The data is packed when the program is linked: link it again each time.
rm -f build-web/site/vantor.js
cmake --build build-web -j "$(nproc)"
echo "The page is in build-web/site/: scripts/serve-web.sh serves it."
