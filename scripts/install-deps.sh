#!/bin/sh
# Installs every Debian package the project needs to build, play and test.
# Idempotent, and silent when everything is already there.
set -e

PACKAGES="cmake g++ make libsfml-dev libx11-dev libopenal-dev fonts-dejavu-core googletest libgtest-dev libbenchmark-dev \
xvfb xauth xdotool imagemagick python3 python3-xlib pkg-config doxygen \
clang-14 libclang-rt-14-dev"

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
