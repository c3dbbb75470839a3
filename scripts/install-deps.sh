#!/bin/sh
# Installs every Debian package the project needs to build, play and test
# (the web page too: the WebAssembly compiler, and chromium to test the page
# in; node and npm must be on the machine for that).
# Idempotent, and silent when everything is already there.
set -e

PACKAGES="cmake g++ make libsfml-dev libx11-dev libopenal-dev fonts-dejavu-core googletest libgtest-dev libbenchmark-dev tmux \
xvfb xauth xdotool imagemagick python3 python3-xlib pkg-config doxygen \
clang-14 libclang-rt-14-dev \
emscripten chromium"

# node and npm drive the web page's tests; Debian's own when the machine has none.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  PACKAGES="$PACKAGES nodejs npm"
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
