#!/bin/sh
# Installs what is missing, then configures and builds everything into build/.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# VANTOR_WERROR=ON in the environment (the test script sets it) makes every
# warning an error.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_WERROR="${VANTOR_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
