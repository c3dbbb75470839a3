#!/bin/sh
# Builds everything and runs every test: the headless ones directly, the ones
# labelled "window" under a virtual X server. Sound uses OpenAL's silent driver.
set -e
cd "$(dirname "$0")/.."
# The build must stay warning-free: here every warning is an error.
VANTOR_WERROR=ON scripts/build.sh
export ALSOFT_DRIVERS=null
cd build
ctest --output-on-failure -j "$(nproc)" -LE window
# -noreset: each test runs in a process of its own, and an X server that resets
# whenever its last client leaves refuses the next test's window meanwhile.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -L window
# The game as a web page: built with the WebAssembly compiler, replayed under
# node and played in a real browser.
cd ..
scripts/web-test.sh
