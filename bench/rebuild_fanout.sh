#!/bin/sh
# How many of the build's compiled files a change to each header rebuilds,
# read from the compiler's dependency files of an existing build.
# Usage: bench/rebuild_fanout.sh [BUILD_DIR] [HEADER...]
# (default: build/, and Vector.h Object.h Color.h WorldManager.h LogManager.h)
build=${1:-build}
[ $# -gt 0 ] && shift
[ $# -eq 0 ] && set -- Vector.h Object.h Color.h WorldManager.h LogManager.h
depfiles=$(find "$build" -name '*.o.d' -not -path '*/_deps/*')
total=$(echo "$depfiles" | grep -c .)
echo "compiled files: $total"
for header in "$@"; do
  # A dependency line names the header by its real path: .../<folder>/<header>.
  count=$(echo "$depfiles" | xargs grep -l "/engine/[a-z/]*/$header\b" | wc -l)
  printf '%-18s %4d of %d\n' "$header" "$count" "$total"
done
