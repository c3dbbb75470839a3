#!/bin/sh
# Regenerates engine/vt.h from the public headers under engine/.
cd "$(dirname "$0")/.." || exit 1
{
  echo "#pragma once"
  echo
  # printf, since some shells' echo reads "\f" as a form feed.
  printf '%s\n' '/// \file' '/// Every public header of the engine: include this one to use all of it.'
  for folder in base platform core display resources world pathfind network input loop; do
    echo
    for header in engine/$folder/*.h; do
      [ -e "$header" ] || continue
      name=$(basename "$header")
      # The engine's own headers, used by its sources only.
      case "$name" in platform.h | SpriteReader.h | mediaLibraryErrors.h | LogStreamCapture.h | objectDelivery.h) continue ;; esac
      echo "#include \"vantor/$folder/$name\""
    done
  done
} > engine/vt.h
