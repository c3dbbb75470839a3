#!/bin/sh
# Serves the web page built by scripts/web.sh on http://localhost:PORT/
# (default 8000) until Ctrl+C.
cd "$(dirname "$0")/../build-web/site" || { echo "no page yet: run scripts/web.sh first" >&2; exit 1; }
port=${1:-8000}
echo "Open http://localhost:$port/ in a browser."
exec python3 -m http.server "$port" --bind 127.0.0.1
