#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite there once, as scripts/test.sh does:
# the headless tests directly, the window tests under a virtual X server. Any
# sanitizer report fails the run.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-asan $launcher -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DVANTOR_BUILD_BENCHMARKS=OFF -DVANTOR_BUILD_EXAMPLES=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"

export ALSOFT_DRIVERS=null
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# The software GL driver is loaded and unloaded again with each window; once
# unloaded, 112 bytes it still pointed to look lost (with frames in an unknown
# module, which no suppression can name). Loaded from the start, it stays, and
# so do its pointers: LeakSanitizer then sees no leak there. Its runtime must
# then accept not being first in the library list.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)
window_env=""
[ -n "$driver" ] && window_env="LD_PRELOAD=$driver ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0"

cd build-asan
# The package tests build the repository again, with no sanitizer, and the
# data checks run the game only to print its table of pieces (then minutes of
# Python): the plain test run covers them.
ctest --output-on-failure -j "$(nproc)" -LE window -E '^(package|data)\.'
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env $window_env ctest --output-on-failure -L window -E '^(package|data)\.'
