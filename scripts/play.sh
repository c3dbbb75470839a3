#!/bin/sh
# Builds the game and plays it. The game runs in build/run, which holds its
# data, its font and its sounds, and writes vantor.log there.
set -e
cd "$(dirname "$0")/.."
scripts/build.sh
cd build/run
exec ../vantor "$@"
