#!/bin/sh
# How many of the build's compiled files a change to each header rebuilds,
# read from the compiler's dependency files of an existing build.
# Usage: bench/rebuild_fanout.sh [BUILD_DIR] [HEADER...]
# (default: build/, and Vector.h Object.h Color.h WorldManager.h LogManager.h)
build=${1:-build}
[ $# -gt 0 ] && shift
[ $# -eq 0 ] && set -- Vector.h Object.h Color.h WorldManager.h LogManager.h
# Only the objects of the build as it is configured now (each target's
# build.make lists them): a source that moved leaves its old objects behind.
depfiles=$(find "$build" -name build.make -not -path '*/_deps/*' -exec sed -n 's|^\([^ #]*\.o\): .*compiler_depend.ts$|\1.d|p' {} + |
  sort -u | while read -r depfile; do [ -f "$build/$depfile" ] && echo "$build/$depfile"; done)
total=$(echo "$depfiles" | grep -c .)
echo "compiled files: $total"
for header in "$@"; do
  # A dependency line names the header by its real path: .../<folder>/<header>.
  count=$(echo "$depfiles" | xargs grep -l "/engine/[a-z/]*/$header\b" | wc -l)
  printf '%-18s %4d of %d\n' "$header" "$count" "$total"
done
