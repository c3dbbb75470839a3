#!/bin/sh
# Builds the fuzz targets (clang's libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a while:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60) include the pass over the seed corpus in
# fuzz/corpus/TARGET/. TARGETs: sprite config serialize room network recording save (default
# all). New inputs are kept in build-fuzz/corpus/TARGET/, anything that fails
# in build-fuzz/crashes/. Fails when a target finds a fault.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-sprite config serialize room network recording save}

scripts/install-deps.sh
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
# The engine and the game are instrumented for the fuzzer and the sanitizers;
# the targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
cmake -S . -B build-fuzz $launcher -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DVANTOR_BUILD_FUZZERS=ON -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCHMARKS=OFF -DVANTOR_BUILD_EXAMPLES=OFF \
  -DVANTOR_INSTALL=OFF >/dev/null
for target in $targets; do
  cmake --build build-fuzz -j "$(nproc)" --target "fuzz_$target"
done

# The targets change their working directory to the game's data: every path
# given to them is absolute. Sound needs no device.
export ALSOFT_DRIVERS=null
top=$(pwd)
mkdir -p build-fuzz/crashes
for target in $targets; do
  echo "== fuzz_$target: $seconds s"
  mkdir -p "build-fuzz/corpus/$target"
  "$top/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$top/build-fuzz/crashes/$target-" "$top/build-fuzz/corpus/$target" "$top/fuzz/corpus/$target"
done
