#!/bin/sh
# Builds the engine's HTML reference into build/reference/html/ from the
# reference comments in the engine's headers. Fails, naming each one, when a
# public class, member or function has no reference comment, or on any other
# Doxygen warning.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
rm -rf build/reference
mkdir -p build/reference
if ! doxygen doc/Doxyfile; then
  echo "The reference has warnings (above): every public class, member and function" >&2
  echo "of the engine's headers needs a /// reference comment." >&2
  exit 1
fi
echo "Reference: build/reference/html/index.html"
