#!/bin/sh
# Builds the engine's HTML reference into build/reference/html/ from the
# reference comments in the engine's installed headers and the guides in doc/.
# Fails, naming each one, when a public class, member or function has no
# reference comment, or on any other Doxygen warning.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Configuring lays the headers out as they are installed, in
# build/reference/include/vantor/<layer>/, and writes build/reference/Doxyfile.
cmake -S . -B build >/dev/null
rm -rf build/reference/html
if ! doxygen build/reference/Doxyfile; then
  echo "The reference has warnings (above): every public class, member and function" >&2
  echo "of the engine's headers needs a /// reference comment (build/reference/include/" >&2
  echo "vantor/<layer>/X.h is engine/<layer>/X.h)." >&2
  exit 1
fi
echo "Reference: build/reference/html/index.html"
