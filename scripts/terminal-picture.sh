#!/bin/sh
# Makes docs/terminal.svg, the README's picture of the game in a terminal:
# the built game (scripts/build.sh first) started with --terminal in a tmux
# pane of 80 x 28 cells, a new game begun, and the pane read back with its
# colours (tmux capture-pane -e) and drawn as SVG text.
# The game runs in a folder of its own, so no save of the player's is touched.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d)
server="vt-picture-$$"
socket="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$server"
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -f "$socket"; rm -rf "$work"' EXIT
for name in sprites rooms sounds vt-config.txt; do ln -s "$root/build/run/$name" "$work/$name"; done
printf 'set -g status off\n' > "$work/tmux.conf"
LANG=C.UTF-8 tmux -L "$server" -f "$work/tmux.conf" new-session -d -x 80 -y 28 -s picture -c "$work" \
  "$root/build/vantor" --terminal
sleep 1.5
tmux -L "$server" send-keys -t picture p
sleep 1.5
tmux -L "$server" capture-pane -p -e -t picture > "$work/capture.txt"
tmux -L "$server" send-keys -t picture Escape
sleep 0.5

python3 - "$work/capture.txt" docs/terminal.svg <<'EOF'
import re, sys
from xml.sax.saxutils import escape

# A common terminal palette: the eight colours, then the eight bright ones.
PALETTE = ["#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
           "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"]
WIDTH, HEIGHT = 80, 28
CELL_W, CELL_H, FONT = 9.6, 19, 16

rows = []
fg, bold = 7, False
for line in open(sys.argv[1], encoding="utf-8").read().split("\n")[:HEIGHT]:
    cells = []
    for token in re.findall(r"\x1b\[[0-9;]*m|.", line):
        if token.startswith("\x1b["):
            for code in [int(c) if c else 0 for c in token[2:-1].split(";")]:
                if code == 0:
                    fg, bold = 7, False
                elif code == 1:
                    bold = True
                elif code == 22:
                    bold = False
                elif 30 <= code <= 37:
                    fg = code - 30
                elif code == 39:
                    fg = 7
            continue
        cells.append((token, fg + (8 if bold else 0), bold))
    rows.append(cells)

out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">'
       % (WIDTH * CELL_W + 16, HEIGHT * CELL_H + 16, WIDTH * CELL_W + 16, HEIGHT * CELL_H + 16),
       '<rect width="100%" height="100%" rx="6" fill="#000000"/>',
       '<g font-family="DejaVu Sans Mono, monospace" font-size="%d" xml:space="preserve">' % FONT]
# One text element per run of visible characters in one colour, placed on
# its own cell: no run holds a space, whose width a renderer may change.
for r, cells in enumerate(rows):
    c = 0
    while c < len(cells):
        ch, color, bold = cells[c]
        end = c
        while end < len(cells) and cells[end][1:] == (color, bold) and cells[end][0] != " ":
            end += 1
        if end == c:
            c += 1
            continue
        text = "".join(cell[0] for cell in cells[c:end])
        out.append('<text x="%g" y="%g" fill="%s"%s textLength="%g" lengthAdjust="spacingAndGlyphs">%s</text>'
                   % (8 + c * CELL_W, 8 + r * CELL_H + FONT * 0.85, PALETTE[color],
                      ' font-weight="bold"' if bold else "", (end - c) * CELL_W, escape(text)))
        c = end
out.append("</g></svg>")
open(sys.argv[2], "w").write("\n".join(out) + "\n")
EOF
echo "docs/terminal.svg written"
