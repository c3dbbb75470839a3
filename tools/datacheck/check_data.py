#!/usr/bin/env python3
"""Checks the game's data folder: every sprite file against the sprite loader's
rules, every room file against the room format and the room graph, and, by a
walk of the hero's collision box over each room, that the rooms can be played
through.

Usage: check_data.py [DATA_DIR] [--game PROGRAM] [-v]
The room pieces (legend characters, sprites, ids) come from the game itself:
PROGRAM --pieces prints its table. Without --game the program is the
environment's VANTOR_GAME, or build/vantor in the repository.
Exit status 0 when everything holds, 1 otherwise (each fault is printed).
"""
import os
import re
import subprocess
import sys

DATA = "data"
VERBOSE = False
FAULTS = []


def fault(msg):
    FAULTS.append(msg)
    print("FAULT: " + msg)


# ---------------------------------------------------------------- sprites ---

COLORS = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white", "default"}


# The game's own table of sprites (label and file under sprites/), read from
# its source so that the two never differ.
RESOURCES_CPP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "resources.cpp")


def sprite_table():
    with open(RESOURCES_CPP, encoding="utf-8") as f:
        source = f.read()
    start = source.index("SPRITES[][2] = {")
    block = source[start:source.index("};", start)]
    return re.findall(r'\{"([^"]+)", "([^"]+)"\}', block)


def atoi(text):
    text = text.lstrip(" \t\n\v\f\r")
    sign = 1
    if text[:1] in "+-" and text[:1]:
        sign = -1 if text[0] == "-" else 1
        text = text[1:]
    digits = ""
    for ch in text:
        if not ch.isdigit():
            break
        digits += ch
    return sign * int(digits) if digits else 0


def read_lines(path):
    """Lines as the loader's getLine sees them: each must end with a line feed."""
    with open(path, "rb") as fh:
        data = fh.read()
    if not data.endswith(b"\n"):
        return None
    lines = []
    for raw in data.split(b"\n")[:-1]:
        if raw.endswith(b"\r"):
            raw = raw[:-1]
        lines.append(raw.decode("latin-1"))
    return lines


def read_section(lines, pos, tag, name):
    if pos >= len(lines) or lines[pos] != "<%s>" % tag:
        fault("%s: expected <%s> on line %d" % (name, tag, pos + 1))
        return None, pos
    out = []
    pos += 1
    while pos < len(lines):
        line = lines[pos]
        if line == "</%s>" % tag:
            return out, pos + 1
        if line == "":
            fault("%s: empty line %d inside %s" % (name, pos + 1, tag))
            return None, pos
        out.append(line)
        pos += 1
    fault("%s: no </%s>" % (name, tag))
    return None, pos


def key_value(lines, key):
    """First line that begins with the key: the value after one separator."""
    for i, line in enumerate(lines):
        if line.startswith(key):
            del lines[i]
            return line[len(key) + 1:] if len(line) > len(key) else ""
    return None


def check_sprite(path, label):
    name = os.path.relpath(path, DATA)
    if not os.path.exists(path):
        fault("%s: missing (label %s)" % (name, label))
        return None
    lines = read_lines(path)
    if lines is None:
        fault("%s: the last line has no line feed" % name)
        return None
    header, pos = read_section(lines, 0, "HEADER", name)
    if header is None:
        return None
    values = {}
    for key in ("frames", "width", "height"):
        value = key_value(header, key)
        if value is None or atoi(value) == -1:
            fault("%s: no '%s' in the header" % (name, key))
            return None
        values[key] = atoi(value)
        if value != str(values[key]):
            fault("%s: '%s' value '%s' is not a plain number" % (name, key, value))
    color = key_value(header, "color")
    if color is None or color not in COLORS:
        fault("%s: colour '%s' is not one of the names" % (name, color))
    transparency = key_value(header, "transparency")
    if transparency is not None and len(transparency) != 1:
        fault("%s: transparency '%s' should be one character" % (name, transparency))
    slowdown = key_value(header, "slowdown")
    if slowdown is None:
        fault("%s: no slowdown (a warning for the loader; ours always give one)" % name)
    if header:
        fault("%s: unused header lines %r" % (name, header))
    body, pos = read_section(lines, pos, "BODY", name)
    if body is None:
        return None
    frames, width, height = values["frames"], values["width"], values["height"]
    if frames < 1 or width < 1 or height < 1:
        fault("%s: frames, width and height must be positive" % name)
        return None
    i = 0
    for f in range(frames):
        for r in range(height):
            if i >= len(body):
                fault("%s: frame %d ends early" % (name, f + 1))
                return None
            if len(body[i]) != width:
                fault("%s: frame %d row %d is %d long, width is %d: '%s'"
                      % (name, f + 1, r + 1, len(body[i]), width, body[i]))
            elif any(not (32 <= ord(ch) < 127) for ch in body[i]):
                fault("%s: frame %d row %d has a character outside printable ASCII"
                      % (name, f + 1, r + 1))
            i += 1
        if i >= len(body) or body[i] != "end":
            fault("%s: frame %d not closed by 'end'" % (name, f + 1))
            return None
        i += 1
    if i != len(body):
        fault("%s: %d extra BODY lines after the last frame" % (name, len(body) - i))
    footer, pos = read_section(lines, pos, "FOOTER", name)
    if footer is None:
        return None
    version = key_value(footer, "version")
    if not version:
        fault("%s: no version in the footer" % name)
    if footer:
        fault("%s: unused footer lines %r" % (name, footer))
    if pos != len(lines):
        fault("%s: %d lines after </FOOTER>" % (name, len(lines) - pos))
    return {"width": width, "height": height, "frames": frames,
            "slowdown": atoi(slowdown or "0")}


def check_sprites():
    sizes = {}
    expected = set()
    for label, rel in sprite_table():
        path = os.path.join(DATA, "sprites", rel)
        expected.add(os.path.normpath(path))
        info = check_sprite(path, label)
        if info:
            sizes[label] = info
    for root, _dirs, files in os.walk(os.path.join(DATA, "sprites")):
        for f in files:
            p = os.path.normpath(os.path.join(root, f))
            if p not in expected:
                fault("%s: a sprite file the game does not load" % p)
    return sizes


# ------------------------------------------------------------------ rooms ---

import collections
import math
import time
import struct

ROWS, COLS = 13, 37
WORLD_W, WORLD_H = 80.0, 26.0      # the shipped vt-config.txt: 80 x 26 cells
ROOM_NAMES = ["00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
              "12", "13", "14", "15.2", "15", "16", "17", "18", "19", "20", "21", "22"]
# (room, side, neighbour): the neighbour lies on that side of the room.
LINKS = [("00", "N", "01"), ("01", "N", "02"), ("02", "E", "03"), ("03", "E", "04"),
         ("04", "E", "05"), ("03", "N", "06"), ("06", "E", "07"), ("01", "E", "08"),
         ("08", "E", "09"), ("09", "N", "10"), ("09", "E", "11"), ("11", "S", "12"),
         ("12", "W", "13"), ("08", "S", "14"), ("14", "W", "15.2"), ("01", "W", "15"),
         ("15", "W", "16"), ("16", "N", "17"), ("17", "E", "18"), ("18", "S", "19"),
         ("15", "S", "20"), ("20", "W", "21"), ("20", "E", "22")]
# (room, entry side, tools held, spare keys, what must stay out of reach)
GATES = [("05", "W", {"gun": True, "sword": True}, 0, "chest"),
         ("05", "W", {"gun": False, "sword": True}, 1, "chest"),
         ("12", "N", {"gun": False, "sword": True}, 0, "W"),
         ("13", "E", {"gun": False, "sword": True}, 0, "chest"),
         ("15.2", "E", {"gun": True, "sword": False}, 0, "chest"),
         ("15.2", "E", {"gun": False, "sword": True}, 0, "chest"),
         ("19", "N", {"gun": True, "sword": True}, 0, "chest"),
         ("21", "E", {"gun": True, "sword": False}, 0, "sword"),
         ("21", "E", {"gun": False, "sword": False}, 1, "sword"),
         ("22", "W", {"gun": True, "sword": False}, 0, "key"),
         ("22", "W", {"gun": False, "sword": True}, 0, "key")]
# What each tool gates for real: a game played without it never reaches any
# place of these rooms. Keep it in step with the rooms' design.
TOOL_GATES = {"sword": ["05", "11", "12", "13", "14", "15.2", "16", "17", "18", "19", "22"],
              "gun": ["04", "05", "06", "07", "09", "10", "11", "12", "13", "14", "15.2", "15",
                      "16", "17", "18", "19", "20", "21", "22"]}
OPPOSITE = {"N": "S", "S": "N", "E": "W", "W": "E"}
WALL_CHARS = "PX"
# The other wall pieces: water and the two fizzler fields.
WALL_PIECE_CHARS = "PXWFf"


# --- the game's table of room pieces ------------------------------------------

class Piece:
    """One row of the game's table: what a legend character makes."""

    def __init__(self, legend, kind, name, sprite, solid, id_rule, x_shift):
        self.legend, self.kind, self.name, self.sprite = legend, int(kind), name, sprite
        self.solid, self.id_rule, self.x_shift = solid, id_rule, float(x_shift)


# Legend character -> Piece, read from the game before the rooms.
PIECES = {}
REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def find_game():
    return os.environ.get("VANTOR_GAME") or os.path.join(REPO, "build", "vantor")


def load_pieces(game):
    """The table `game --pieces` prints; {} (with a fault) when it cannot be had."""
    try:
        run = subprocess.run([game, "--pieces"], capture_output=True, text=True, timeout=60)
    except OSError as error:
        fault("the game program %s cannot be run for its table of pieces (%s); give it with --game" % (game, error))
        return {}
    if run.returncode != 0:
        fault("%s --pieces failed: %s" % (game, run.stderr.strip()))
        return {}
    pieces = {}
    for line in run.stdout.splitlines():
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 7 or len(fields[0]) != 1:
            fault("%s --pieces: a row that is not 7 columns: %r" % (game, line))
            continue
        pieces[fields[0]] = Piece(*fields)
    if not pieces:
        fault("%s --pieces printed no piece" % game)
    return pieces


_F32 = {}


def f32(v):
    """The value as a 32-bit float holds it (the game computes in float)."""
    r = _F32.get(v)
    if r is None:
        r = _F32[v] = struct.unpack("f", struct.pack("f", v))[0]
    return r


def cell_pos(r, c):
    return f32(2.0 * c + 4.0), f32(1.95 * r + 1.0)


class Obj:
    def __init__(self, kind, label, x, y, solid, **extra):
        self.kind, self.label, self.x, self.y, self.solid = kind, label, x, y, solid
        self.__dict__.update(extra)

    def box(self, sizes):
        s = sizes[self.label]
        w, h = float(s["width"]), float(s["height"])
        return (f32(self.x - w * 0.5), f32(self.y - h * 0.5), w, h)


def boxes_touch(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    ox = (bx <= ax <= bx + bw) or (ax <= bx <= ax + aw)
    oy = (by <= ay <= by + bh) or (ay <= by <= ay + ah)
    return ox and oy


def read_room(name):
    """The room's objects, built by the same rules as the game's room reader."""
    path = os.path.join(DATA, "rooms", name + ".txt")
    with open(path, "rb") as fh:
        data = fh.read()
    text = data.decode("latin-1")
    lines = text.split("\n")
    if not data.endswith(b"\n"):
        fault("%s: the last line has no line feed" % path)
    if lines and lines[-1] == "":
        lines = lines[:-1]
    if len(lines) != ROWS:
        fault("%s: %d lines, not %d" % (path, len(lines), ROWS))
    for i, line in enumerate(lines):
        if len(line) != COLS:
            fault("%s: line %d is %d characters, not %d" % (path, i + 1, len(line), COLS))
    grid = [(lines[r] if r < len(lines) else "").ljust(COLS)[:COLS] for r in range(ROWS)]
    run = "".join(grid)
    objs = []

    def is_wall(i):
        return 0 <= i < len(run) and run[i] in WALL_CHARS

    skip = -1
    index = 0
    for i, ch in enumerate(run):
        if i == skip:
            continue
        r, c = divmod(i, COLS)
        x, y = cell_pos(r, c)
        nxt = run[i + 1] if i + 1 < len(run) else None
        if ch in WALL_CHARS:
            if is_wall(i - COLS) and is_wall(i + COLS):
                kind = 1
            elif is_wall(i - 1) and is_wall(i + 1):
                kind = 0
            else:
                kind = 2
            label = ["h_1", "v_1", "n_1"][kind] + ("_p" if ch == "P" else "")
            objs.append(Obj("wall", label, x, y, "HARD", wkind=kind, portalable=(ch == "P"),
                            cell=(r, c)))
        elif ch == "W":
            objs.append(Obj("water", "water_tile", x, y, "HARD", cell=(r, c)))
        elif ch in "Ff":
            objs.append(Obj("fizzler", "fizzler" if ch == "F" else "fizzler-v", x, y, "SOFT",
                            cell=(r, c)))
        elif ch in PIECES:
            piece = PIECES[ch]
            ident = None
            if piece.id_rule != "none":
                ident = 97 - (ord(nxt) if nxt is not None else 97)
                if nxt is None:
                    fault("%s: a button or door in the very last cell" % path)
            if piece.id_rule == "next-taken" and not (48 <= ident <= 57) and c + 1 < COLS:
                x, _ = cell_pos(r, c + 1)
                skip = i + 1
            x = f32(x + piece.x_shift)
            objs.append(Obj(piece.name, piece.sprite, x, y, piece.solid, ident=ident, index=index, cell=(r, c),
                            char=ch, nxt=nxt))
            if piece.name == "exit":
                for k in range(5):
                    objs.append(Obj("icon", "orbicon", f32(x + 3 * k - 6), y, "HARD",
                                    index=-1, cell=(r, c)))
            index += 1
    return grid, objs


def check_room_format(name, grid, objs, sides):
    """Openings exactly at the linked sides and free floor where the hero arrives."""
    path = "rooms/%s.txt" % name
    opening = {"N": [], "S": [], "W": [], "E": []}
    for c in range(COLS):
        if grid[0][c] not in WALL_CHARS:
            opening["N"].append(c)
        if grid[ROWS - 1][c] not in WALL_CHARS:
            opening["S"].append(c)
    for r in range(ROWS):
        if grid[r][0] not in WALL_CHARS:
            opening["W"].append(r)
        if grid[r][COLS - 1] not in WALL_CHARS:
            opening["E"].append(r)
    for side in "NSWE":
        if side in sides and len(opening[side]) != 1:
            fault("%s: side %s needs exactly one opening, has %r" % (path, side, opening[side]))
        if side not in sides and opening[side]:
            fault("%s: side %s has no neighbour but openings at %r" % (path, side, opening[side]))
    for side in sides:
        for pos in opening[side]:
            if side in "NS":
                cells = [(0, pos), (1, pos)] if side == "N" else [(12, pos), (11, pos)]
            else:
                cells = [(pos, 0), (pos, 1)] if side == "W" else [(pos, 36), (pos, 35)]
            for (r, c) in cells:
                if grid[r][c] != ".":
                    fault("%s: cell (%d, %d) by the %s opening should be free floor, is '%s'"
                          % (path, r, c, side, grid[r][c]))
    # pairing of buttons and doors
    buttons = {o.ident for o in objs if o.kind == "button"}
    doors = {o.ident for o in objs if o.kind == "door"}
    for i in doors - buttons:
        fault("%s: door id %d has no button" % (path, i))
    for i in buttons - doors:
        fault("%s: button id %d has no door" % (path, i))
    for o in objs:
        if o.kind == "button" and o.nxt is not None and (o.nxt in WALL_PIECE_CHARS or o.nxt in PIECES):
            fault("%s: the button at %r is followed by the legend character '%s'"
                  % (path, o.cell, o.nxt))
    return opening


# --- the hero's walk -------------------------------------------------------
#
# The game's rules for the hero, as the room checker models them:
# - the hero's box (the hero sprite's size) moves by 1 across or 0.5 up and
#   down; a step whose box would touch something HARD is refused (boxes that
#   only touch collide), but everything the box would touch is met (a key is
#   taken, a cube picked up, a button pressed, a portal entered);
# - a step whose box would reach past the room's frame (the outer edges of its
#   ring of walls) leaves the room on that side when it has a neighbour, and is
#   refused otherwise; the hero arrives in the neighbour as arrival() says;
# - monsters move, so they block nothing here; a cube the hero touches is
#   carried (gone from the floor).

STEPS = [(1.0, 0.0), (-1.0, 0.0), (0.0, 0.5), (0.0, -0.5)]
SWORD = {"sword-u": (0.0, -2.0), "sword-d": (0.0, 2.0), "sword-l": (-4.0, 0.0),
         "sword-r": (4.0, 0.0)}
# Where a carried cube is put down, by facing.
DROPS = {"up": (0.0, -2.5), "down": (0.0, 2.5), "left": (-4.0, 0.0), "right": (4.0, 0.0)}
REMOVABLE = ("key", "chest", "gun", "sword", "grass", "locked", "door", "cube")
# Where a shot ends (a wall piece may open a portal): it stops where the hero
# would, and flies over water, the floor's pieces and the enemies.
SHOT_STOPPERS = ("wall", "fizzler", "door", "locked", "grass", "exit")
SIDE_NAMES = {"N": "north", "S": "south", "W": "west", "E": "east"}
# The frame of a room: the outer edges of its ring of walls (wall cells reach
# one unit beyond their centres).
FRAME = (f32(cell_pos(0, 0)[0] - 1.0), f32(cell_pos(0, 0)[1] - 1.0),
         f32(cell_pos(0, COLS - 1)[0] + 1.0), f32(cell_pos(ROWS - 1, 0)[1] + 1.0))


def make_box(x, y, w, h):
    """A box as the engine places it: corner at the centre less half the size."""
    x0, y0 = f32(x - w * 0.5), f32(y - h * 0.5)
    return (x0, y0, f32(x0 + w), f32(y0 + h))


def touch(a, b):
    """Boxes (x0, y0, x1, y1) touch or overlap: the engine's collision test."""
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def side_crossed(b):
    """The first side (N, S, W, E) whose frame edge the box reaches past, or None."""
    if b[1] < FRAME[1]:
        return "N"
    if b[3] > FRAME[3]:
        return "S"
    if b[0] < FRAME[0]:
        return "W"
    if b[2] > FRAME[2]:
        return "E"
    return None


def arrival(side, x, y):
    """Where the hero stands in the next room after leaving through `side` at (x, y)."""
    if side == "N":
        return (x, 22.0)
    if side == "S":
        return (x, 2.0)
    if side == "W":
        return (cell_pos(0, COLS - 1)[0], y)
    return (cell_pos(0, 0)[0], y)


def pkey(x, y):
    # Steps of 1 and 0.5 from float positions are exact in double precision:
    # the same place always gives the same pair.
    return (x, y)


def where(x, y):
    """A position as the room cell it lies in: row, column and the exact place."""
    c = int(round((x - 4.0) / 2.0))
    r = int(round((y - 1.0) / 1.95))
    return "row %d, column %d (x %g, y %g)" % (r, c, x, y)


class Index:
    """Objects by the unit squares their boxes cover, for quick box queries."""

    def __init__(self, objs):
        self.cells = {}
        for o in objs:
            for gx in range(int(math.floor(o.b[0])), int(math.floor(o.b[2])) + 1):
                for gy in range(int(math.floor(o.b[1])), int(math.floor(o.b[3])) + 1):
                    self.cells.setdefault((gx, gy), []).append(o)

    def touching(self, b):
        out = []
        cells = self.cells
        for gx in range(math.floor(b[0]), math.floor(b[2]) + 1):
            for gy in range(math.floor(b[1]), math.floor(b[3]) + 1):
                for o in cells.get((gx, gy), ()):
                    ob = o.b
                    if b[0] <= ob[2] and ob[0] <= b[2] and b[1] <= ob[3] and ob[1] <= b[3] \
                            and o not in out:
                        out.append(o)
        return out


class RoomModel:
    """One room's objects, with their boxes, and the queries the walk needs."""

    def __init__(self, name, grid, objs, sizes, sides, opening):
        self.name, self.grid, self.objs, self.sizes = name, grid, objs, sizes
        self.sides, self.opening = sides, opening        # side -> neighbour; side -> cells
        for i, o in enumerate(objs):
            o.i = i
            s = sizes[o.label]
            o.w, o.h = float(s["width"]), float(s["height"])
            o.b = make_box(o.x, o.y, o.w, o.h)
        hs = sizes["hero-up"]
        self.hw, self.hh = float(hs["width"]), float(hs["height"])
        self.index = Index([o for o in objs if o.solid in ("HARD", "SOFT")])
        # What stops a shot: wall pieces, fizzlers, doors of every kind and
        # grass. The game's world order, walls first, decides which of two
        # pieces met at once ends it.
        self.stoppers = Index([o for o in objs if o.kind in SHOT_STOPPERS])
        self.order = {o.i: (0 if o.kind in ("wall", "water", "fizzler") else 1, o.i) for o in objs}
        self.cache = {}
        self.shots = {}

    def hero_box(self, x, y):
        return make_box(x, y, self.hw, self.hh)

    def portal_box(self, x, y):
        ps = self.sizes["blue-portal"]
        return make_box(x, y, float(ps["width"]), float(ps["height"]))

    def at(self, x, y):
        """The solid objects the hero's box touches at (x, y)."""
        k = pkey(x, y)
        found = self.cache.get(k)
        if found is None:
            found = self.index.touching(self.hero_box(x, y))
            self.cache[k] = found
        return found

    def blocks(self, o, removed):
        return o.solid == "HARD" and o.kind != "monster" and o.i not in removed

    def free(self, x, y, removed):
        return not any(self.blocks(o, removed) for o in self.at(x, y))

    def describe(self, objs):
        names = sorted({o.label for o in objs})
        return ", ".join(names)


def aim_points(wall):
    """Where a player aims to hit a wall piece: its centre, then its corners."""
    return ((wall.x, wall.y), (wall.x - 0.9, wall.y - 0.9), (wall.x + 0.9, wall.y - 0.9),
            (wall.x - 0.9, wall.y + 0.9), (wall.x + 0.9, wall.y + 0.9))


def shot_portal(room, stoppers, removed, x, y, ax, ay):
    """A shot from the hero at (x, y) aimed at (ax, ay), flown as the game flies
    it: (wall, side, portal x, portal y) for the portal it opens on the first
    piece it meets, whether or not that place lies inside the room; None when
    it opens none."""
    px, py = x, y
    dx, dy = ax - px, ay - py
    n = math.hypot(dx, dy)
    if n == 0:
        return None
    vx, vy = dx / n * 2.0, dy / n * 2.0
    bs = room.sizes["bullet"]
    bw, bh = float(bs["width"]), float(bs["height"])
    for _ in range(60):
        qx, qy = px + vx, py + vy
        hits = [o for o in stoppers.touching(make_box(qx, qy, bw, bh)) if o.i not in removed]
        if hits:
            first = min(hits, key=lambda o: room.order[o.i])
            if first.kind != "wall" or not first.portalable or first.wkind == 2:
                return None
            if first.wkind == 0:
                side = 1 if py > first.y else 2
                return (first, side, first.x, f32(first.y + (2 if side == 1 else -2)))
            side = 4 if px > first.x else 3
            return (first, side, f32(first.x + (4 if side == 4 else -4)), first.y)
        px, py = qx, qy
        if px < -5 or px > 85 or py < -5 or py > 35:
            return None
    return None


class Explorer:
    """Everything the hero reaches in one room from some starting places, using
    what it finds there: keys, locked doors, buttons, grass (with the sword) and
    portals (with the gun)."""

    def __init__(self, room, tools, keys, removed=(), forbid=()):
        self.room = room
        self.tools = dict(tools)
        self.forbid = set(forbid)             # tools never taken in this walk
        self.keys = keys                      # keys in hand on entering
        self.removed = set(removed)           # object numbers used up or open
        self.seen = {}                        # key -> (x, y)
        self.todo = []
        self.blocked = set()                  # steps refused by something HARD
        self.crossings = {}                   # side -> set of (x, y) of leaving steps
        self.nowhere = set()                  # steps off a side with no neighbour
        self.touched = set()
        self.swept = 0                        # seen places already tried with the sword
        self.sword_hits = set()
        self.got = {"keys": 0, "chests": 0, "gun": False, "sword": False, "exit": False,
                    "locked_opened": 0}
        self.portal_state = None              # what the portals were last tried with

    # walking ----------------------------------------------------------------
    def start(self, x, y):
        k = pkey(x, y)
        if k in self.seen:
            return
        if side_crossed(self.room.hero_box(x, y)) or not self.room.free(x, y, self.removed):
            return
        for o in self.room.at(x, y):
            self.touched.add(o.i)
        self.seen[k] = (x, y)
        self.todo.append((x, y))

    def step(self, x, y):
        """The hero tries to step onto (x, y)."""
        k = pkey(x, y)
        if k in self.seen:
            return
        objs = self.room.at(x, y)
        for o in objs:
            if o.i not in self.removed:
                self.touched.add(o.i)
        if any(self.room.blocks(o, self.removed) for o in objs):
            self.blocked.add((x, y))
            return
        side = side_crossed(self.room.hero_box(x, y))
        if side:
            if side in self.room.sides:
                self.crossings.setdefault(side, set()).add((x, y))
            else:
                self.nowhere.add((x, y))
            return
        self.seen[k] = (x, y)
        self.todo.append((x, y))

    def expand(self):
        while self.todo:
            x, y = self.todo.pop()
            for dx, dy in STEPS:
                self.step(x + dx, y + dy)

    def reopen(self):
        """After something was used up: the steps it refused are tried again."""
        for (x, y) in list(self.blocked):
            if self.room.free(x, y, self.removed):
                self.blocked.discard((x, y))
                self.step(x, y)

    # using what is found ----------------------------------------------------
    def sweep_sword(self):
        places = list(self.seen.values())[self.swept:]
        self.swept += len(places)
        grass = [o for o in self.room.objs if o.kind == "grass"]
        if not grass:
            return
        strokes = []
        for label, (ox, oy) in SWORD.items():
            s = self.room.sizes[label]
            strokes.append((ox, oy, float(s["width"]), float(s["height"])))
        for (x, y) in places:
            for ox, oy, w, h in strokes:
                b = make_box(x + ox, y + oy, w, h)
                for o in self.room.index.touching(b):
                    if o.kind == "grass":
                        self.sword_hits.add(o.i)

    def use_items(self):
        """Uses up everything reached that can be; True when anything changed."""
        changed = False
        if self.tools.get("sword"):
            self.sweep_sword()
        for o in self.room.objs:
            if o.i in self.removed or o.kind not in REMOVABLE + ("exit",):
                continue
            if o.kind == "grass":
                ok = self.tools.get("sword") and o.i in self.sword_hits
            elif o.kind == "door":
                ok = any(b.kind == "button" and b.ident == o.ident and
                         (b.i in self.touched or self.pressed_by_others(b))
                         for b in self.room.objs)
            elif o.kind == "locked":
                ok = (self.keys + self.got["keys"] - self.got["locked_opened"] > 0
                      and o.i in self.touched)
                if ok:
                    self.got["locked_opened"] += 1
            elif o.kind in ("gun", "sword") and o.kind in self.forbid:
                ok = False
            else:
                ok = o.i in self.touched
            if not ok:
                continue
            if o.kind == "exit":
                self.got["exit"] = True
                continue
            self.removed.add(o.i)
            changed = True
            if o.kind == "key":
                self.got["keys"] += 1
            elif o.kind == "chest":
                self.got["chests"] += 1
            elif o.kind in ("gun", "sword"):
                self.got[o.kind] = True
                self.tools[o.kind] = True
        if changed:
            self.reopen()
        return changed

    def pressed_by_others(self, button):
        """A monster's charge that ends on the button (against the walls,
        against another monster where that one's own charge ended, or against
        the hero's sword stroke across its way), or a turret's arrow that hits
        it."""
        statics = [o for o in self.room.objs if o.solid == "HARD" and o.kind != "monster"
                   and o.i not in self.removed]
        monsters = [o for o in self.room.objs if o.kind == "monster"]

        def charge(m, v, walls):
            vx, vy = v
            x, y = m.x, m.y
            for _ in range(80):
                b = make_box(x + vx, y + vy, m.w, m.h)
                if any(touch(b, w) for w in walls):
                    break
                x, y = x + vx, y + vy
            return None if (x, y) == (m.x, m.y) else (x, y)

        def charge_ends(m, walls):
            ends = [charge(m, v, walls) for v in ((1.5, 0), (-1.5, 0), (0, 0.75), (0, -0.75))]
            return [e for e in ends if e is not None]

        def on_button(m, end):
            return end is not None and touch(make_box(end[0], end[1], m.w, m.h), button.b)

        walls = [o.b for o in statics]
        ends = {m.i: charge_ends(m, walls) for m in monsters}
        for m in monsters:
            if any(on_button(m, e) for e in ends[m.i]):
                return True
            for other in monsters:
                if other is m:
                    continue
                for (ox, oy) in ends[other.i]:
                    stop = walls + [make_box(ox, oy, other.w, other.h)]
                    if any(on_button(m, e) for e in charge_ends(m, stop)):
                        return True
            if self.tools.get("sword") and self.stroke_stops(m, charge, on_button, walls):
                return True
        for t in self.room.objs:
            if t.kind != "turret":
                continue
            for (vx, vy), label in (((2, 0), "arrow-r"), ((-2, 0), "arrow-l"),
                                    ((0, 1), "arrow-d"), ((0, -1), "arrow-u")):
                a = self.room.sizes[label]
                aw, ah = float(a["width"]), float(a["height"])
                x, y = t.x + vx, t.y + vy
                step = (0.5 * vx / 2, 0.0) if vy == 0 else (0.0, 0.125 * vy if vy > 0 else -0.25)
                for _ in range(400):
                    b = make_box(x, y, aw, ah)
                    hits = [o for o in self.room.objs if o is not t and o.i not in self.removed
                            and o.kind not in ("water", "fizzler", "monster")
                            and touch(b, o.b)]
                    if hits:
                        if button in hits:
                            return True
                        break
                    x, y = x + step[0], y + step[1]
        return False

    def stroke_stops(self, m, charge, on_button, walls):
        """Whether a charge the hero draws from the monster, standing in its
        row and striking toward it, ends on the button against the stroke
        (the stroke is hard for its whole life, and it stands where the hero
        puts it, whatever lies between)."""
        mx, my = int(m.x), int(m.y)
        tried = set()
        for (x, y) in self.seen.values():
            hx, hy = int(x), int(y)
            if not my - 2 < hy < my + 2 or hx == mx:
                continue
            toward = -1 if hx > mx else 1            # the way the hero faces
            label = "sword-l" if toward < 0 else "sword-r"
            key = (x, y, label)
            if key in tried:
                continue
            tried.add(key)
            ox, _ = SWORD[label]
            s = self.room.sizes[label]
            stroke = make_box(x + ox, y, float(s["width"]), float(s["height"]))
            v = (1.5, 0) if hx > mx else (-1.5, 0)
            end = charge(m, v, walls + [stroke, self.room.hero_box(x, y)])
            if on_button(m, end):
                return True
        return False

    # portals ----------------------------------------------------------------
    def portal_spots(self):
        """(x, y, wall, side) for every portal a shot could open."""
        spots = []
        for o in self.room.objs:
            if o.kind != "wall" or not o.portalable or o.wkind == 2:
                continue
            if o.wkind == 0:
                spots.append((o.x, f32(o.y + 2), o, 1))
                spots.append((o.x, f32(o.y - 2), o, 2))
            else:
                spots.append((f32(o.x + 4), o.y, o, 4))
                spots.append((f32(o.x - 4), o.y, o, 3))
        return spots

    def components(self):
        """The reached places in groups the hero walks between without touching
        a fizzler (which takes its portals away)."""
        fizzy = set()
        for k, (x, y) in self.seen.items():
            if any(o.kind == "fizzler" for o in self.room.at(x, y)):
                fizzy.add(k)
        groups, done = [], set()
        for k0, p0 in self.seen.items():
            if k0 in done or k0 in fizzy:
                continue
            group, todo = [p0], [p0]
            done.add(k0)
            while todo:
                x, y = todo.pop()
                for dx, dy in STEPS:
                    k = pkey(x + dx, y + dy)
                    if k in self.seen and k not in done and k not in fizzy:
                        done.add(k)
                        group.append(self.seen[k])
                        todo.append(self.seen[k])
            groups.append(group)
        return groups

    def shot_hits(self, x, y, wall, side, stoppers, doors):
        """Whether a shot from the hero at (x, y) aimed at the wall opens a portal on
        that side of it (the shot starts at the hero and moves 2 a step).
        `doors` names the doors open, grass cut and locks opened, which the
        shot passes."""
        k = (x, y, wall.i, side, doors)
        hit = self.room.shots.get(k)
        if hit is None:
            hit = self.room.shots[k] = self.fly(x, y, wall, side, stoppers)
        return hit

    def fly(self, x, y, wall, side, stoppers):
        # The player clicks where the shot, from the hero, flies at the
        # wall piece: its centre, or a corner of it when the centre lies
        # behind something. The game opens no portal beyond the room's walls.
        for ax, ay in aim_points(wall):
            made = shot_portal(self.room, stoppers, self.removed, x, y, ax, ay)
            if made is not None and made[0] is wall and made[1] == side and \
                    not side_crossed(self.room.portal_box(made[2], made[3])):
                return True
        return False

    def portal_arrivals(self):
        """Places reached through a pair of portals shot and entered without
        touching a fizzler in between."""
        spots = self.portal_spots()
        if not spots:
            return []
        stoppers = self.room.stoppers
        ps = self.room.sizes["blue-portal"]
        pw, ph = float(ps["width"]), float(ps["height"])
        waters = [o for o in self.room.objs if o.kind == "water"]
        # The stoppers out of the way (doors open, grass cut, locks opened):
        # a shot's flight, and so its cached answer, depends on them all.
        doors = tuple(sorted(o.i for o in self.room.objs
                             if o.kind in ("door", "grass", "locked") and o.i in self.removed))
        out = []
        for group in self.components():
            # Shots from a spread of places of the group: one per 3 x 3 square.
            shooters, squares = [], set()
            for (x, y) in group:
                sq = (int(x // 3), int(y // 3))
                if sq not in squares:
                    squares.add(sq)
                    shooters.append((x, y))
            keys_in_group = {pkey(x, y) for (x, y) in group}
            entries, targets = [], []
            for (sx, sy, wall, side) in spots:
                if not any(self.shot_hits(x, y, wall, side, stoppers, doors) for (x, y) in shooters):
                    continue
                pb = make_box(sx, sy, pw, ph)
                usable = not any(touch(pb, w.b) for w in waters)
                if usable and self.room.free(sx, sy, self.removed):
                    targets.append((sx, sy))
                # entered: a step of the group touches the portal's box
                near = False
                for (x, y) in group:
                    if abs(x - sx) > 2.5 or abs(y - sy) > 2.0:
                        continue
                    if any(touch(self.room.hero_box(x + dx, y + dy), pb) for dx, dy in STEPS):
                        near = True
                        break
                if near:
                    entries.append((sx, sy))
            for t in targets:
                if any(e != t for e in entries) and pkey(*t) not in self.seen:
                    out.append(t)
            del keys_in_group
        return out

    def run(self, starts):
        for (x, y) in starts:
            self.start(x, y)
        while True:
            self.expand()
            if self.use_items():
                continue
            state = (len(self.seen), len(self.removed))
            if self.tools.get("gun") and state != self.portal_state:
                self.portal_state = state
                fresh = [t for t in self.portal_arrivals() if pkey(*t) not in self.seen]
                if fresh:
                    for t in fresh:
                        self.start(*t)
                    continue
            return self


def opening_arrivals(room, side):
    """Every place where the hero can arrive through the opening on `side` (the
    places in the neighbour's opening from which a step leaves, carried over)."""
    pts = []
    for pos in room.opening.get(side, []):
        if side in "NS":
            x, _ = cell_pos(0, pos)
            pts.append((x, 2.0) if side == "N" else (x, 22.0))
        else:
            _, yr = cell_pos(pos, 0)
            x = cell_pos(0, 0)[0] if side == "W" else cell_pos(0, COLS - 1)[0]
            k = math.ceil((yr - 0.45) / 0.5)
            while k * 0.5 < yr + 0.45:
                pts.append((x, k * 0.5))
                k += 1
    return pts


def start_places():
    """Where a game starts in room 00, and where the return key puts the hero:
    the middle of the world, and 10 across, 2 below the middle."""
    h = WORLD_H
    return [(WORLD_W * 0.5, h * 0.5), (10.0, h * 0.5 + 2)]


class GameWalk:
    """The whole game walked from the start until nothing more can be had:
    which rooms, places, tools, keys and chests the hero reaches, optionally
    never taking some tools."""

    def __init__(self, models, forbid=()):
        self.models, self.forbid = models, set(forbid)
        self.tools = {"gun": False, "sword": False}
        self.keys = self.opened = self.chests = 0
        self.exit = False
        self.entered = {n: set() for n in models}
        self.removed = {n: set() for n in models}
        self.seen = {n: {} for n in models}
        self.explorers = {}

    def run(self):
        self.entered["00"].update(start_places())
        dirty = {"00"}
        while dirty:
            name = min(dirty, key=ROOM_NAMES.index)
            dirty.discard(name)
            room = self.models[name]
            # A room's walk resumes where it stopped: what it reached and used
            # stays, and new ways in, tools and keys only add to it.
            ex = self.explorers.get(name)
            if ex is None:
                ex = self.explorers[name] = Explorer(room, self.tools, 0, (), self.forbid)
            before = dict(ex.got)
            for t, have in self.tools.items():
                if have:
                    ex.tools[t] = True
            own = ex.got["keys"] - ex.got["locked_opened"]
            ex.keys = self.keys - self.opened - own
            ex.run(sorted(self.entered[name]))
            self.removed[name] = ex.removed
            self.seen[name] = ex.seen
            d = {k: ex.got[k] - before[k] for k in ("keys", "chests", "locked_opened")}
            gained = d["keys"] or d["chests"] or d["locked_opened"]
            self.keys += d["keys"]
            self.opened += d["locked_opened"]
            self.chests += d["chests"]
            self.exit = self.exit or ex.got["exit"]
            for t in ("gun", "sword"):
                if ex.got[t] and not self.tools[t]:
                    self.tools[t] = True
                    gained = True
            if gained:
                dirty.update(n for n in self.models if self.entered[n])
            for side, places in ex.crossings.items():
                nb = room.sides[side]
                new = {arrival(side, x, y) for (x, y) in places} - self.entered[nb]
                if new:
                    self.entered[nb].update(new)
                    dirty.add(nb)
        return self


def check_edges(models, full):
    """No place beyond the walls, free arrivals, and openings that lead into the
    neighbour's opening."""
    for name, room in models.items():
        ex = full[name]
        for k, (x, y) in ex.seen.items():
            if side_crossed(room.hero_box(x, y)):
                fault("room %s: the hero reaches %s, beyond the walls" % (name, where(x, y)))
        for (x, y) in sorted(ex.nowhere):
            fault("room %s: at %s the hero's step leaves the room where no room lies "
                  "(a gap in the outer wall)" % (name, where(x, y)))
        starts = [(s, p) for s in room.sides for p in opening_arrivals(room, s)]
        if name == "00":
            starts += [("start", p) for p in start_places()]
        for side, (x, y) in starts:
            hard = [o for o in room.at(x, y) if room.blocks(o, set()) and o.kind != "cube"]
            if side_crossed(room.hero_box(x, y)) or hard:
                how = ("entering from the %s" % SIDE_NAMES[side]) if side != "start" else \
                    "starting the game or returning with U"
                fault("room %s: %s, the hero stands at %s, %s" % (
                    name, how, where(x, y),
                    "inside " + room.describe(hard) if hard else "beyond the walls"))
        for side, places in ex.crossings.items():
            nb = models[room.sides[side]]
            opp = OPPOSITE[side]
            for (x, y) in sorted(places):
                ax, ay = arrival(side, x, y)
                hard = [o for o in nb.at(ax, ay) if nb.blocks(o, set()) and o.kind != "cube"]
                if side in "NS":
                    c = int(round((ax - 4.0) / 2.0))
                    in_opening = c in nb.opening.get(opp, [])
                else:
                    in_opening = any(abs(ay - cell_pos(r, 0)[1]) < 0.95
                                     for r in nb.opening.get(opp, []))
                problem = None
                if side_crossed(nb.hero_box(ax, ay)):
                    problem = "beyond its walls"
                elif hard:
                    problem = "inside " + nb.describe(hard)
                elif not in_opening:
                    problem = "not in its %s opening" % SIDE_NAMES[opp]
                if problem:
                    fault("room %s: leaving %s from %s, the hero arrives in room %s at %s, %s"
                          % (name, SIDE_NAMES[side], where(x, y), nb.name, where(ax, ay),
                             problem))


def check_outer_faces(models, full):
    """No shot opens a portal on the outer face of a room's ring of walls: a
    shot starts at the hero, inside the walls, so only one fired from an
    opening could reach an outer face. Every place near the room's frame
    shoots at the centre and the corners of every portal-ready wall piece
    (the game refuses such a portal too; the rooms must not need that)."""
    for name, room in models.items():
        ex = full[name]
        near = [(x, y) for (x, y) in ex.seen.values()
                if min(x - FRAME[0], FRAME[2] - x, y - FRAME[1], FRAME[3] - y) < 2.5]
        walls = [o for o in room.objs if o.kind == "wall" and o.portalable and o.wkind != 2]
        reported = set()
        for (x, y) in near:
            for w in walls:
                for ax, ay in aim_points(w):
                    made = shot_portal(room, room.stoppers, ex.removed, x, y, ax, ay)
                    if made is None or not side_crossed(room.portal_box(made[2], made[3])):
                        continue
                    if made[0].i in reported:
                        continue
                    reported.add(made[0].i)
                    fault("room %s: a shot from %s opens a portal on the outer face of the wall "
                          "at row %d, column %d, at %s"
                          % (name, where(x, y), made[0].cell[0], made[0].cell[1],
                             where(made[2], made[3])))


def check_doorways(models, full):
    """No door closes on the hero: the game's released door waits while the
    hero (or a cube or a monster) stands where it closes. So each door must sit
    in a doorway the hero can leave either way: from every place he reaches
    inside its closed box, steps within the box lead out onto free floor on
    both sides of the door."""
    for name, room in models.items():
        ex = full[name]
        for door in [o for o in room.objs if o.kind == "door"]:
            inside = {pkey(x, y): (x, y) for (x, y) in ex.seen.values()
                      if touch(room.hero_box(x, y), door.b)}
            across = 0 if door.label == "door_v" else 1      # the axis a walker crosses on
            reported = False
            for k0, p0 in inside.items():
                sides, todo, done = set(), [p0], {k0}
                while todo and len(sides) < 2:
                    x, y = todo.pop()
                    for dx, dy in STEPS:
                        q = (x + dx, y + dy)
                        if pkey(*q) in done or side_crossed(room.hero_box(*q)) or \
                                not room.free(q[0], q[1], ex.removed):
                            continue
                        done.add(pkey(*q))
                        if touch(room.hero_box(*q), door.b):
                            todo.append(q)
                        elif (dx, dy)[across] != 0:
                            sides.add((dx, dy)[across] < 0)
                if len(sides) < 2 and not reported:
                    reported = True
                    fault("room %s: the hero at %s, where the door at row %d, column %d closes, "
                          "cannot step out of it on both sides" % (name, where(*p0), door.cell[0],
                                                                    door.cell[1]))


def check_cube_drops(models, full):
    """A cube may be put down only where the hero can touch it again."""
    for name, room in models.items():
        cubes = [o for o in room.objs if o.kind == "cube"]
        if not cubes:
            continue
        ex = full[name]
        cube = cubes[0]
        # Every cube is off the floor: the one put down is carried, and the hero
        # picks up any other it meets.
        removed = ex.removed | {o.i for o in cubes}
        others = []
        reported = 0
        for (x, y) in sorted(ex.seen.values()):
            for facing, (ox, oy) in DROPS.items():
                cx, cy = f32(x + ox), f32(y + oy)
                cb = make_box(cx, cy, cube.w, cube.h)
                # The game's rule: within the frame and touching nothing HARD.
                if side_crossed(cb):
                    continue
                if any(touch(cb, o.b) for o in room.index.touching(cb)
                       if room.blocks(o, removed) and o.kind != "cube"):
                    continue
                if any(touch(cb, o.b) for o in others):
                    continue
                if not reachable_again(room, removed, (x, y), cb):
                    reported += 1
                    if reported <= 5:
                        fault("room %s: a cube put down facing %s from %s lands at %s, "
                              "where the hero can never touch it again"
                              % (name, facing, where(x, y), where(cx, cy)))


def reachable_again(room, removed, start, cb):
    """Whether, walking from start with the cube lying at box cb, some step
    touches the cube (and so picks it up)."""
    seen = {pkey(*start)}
    todo = collections.deque([start])
    while todo:
        x, y = todo.popleft()
        for dx, dy in STEPS:
            nx, ny = x + dx, y + dy
            hb = room.hero_box(nx, ny)
            if touch(hb, cb):
                return True
            k = pkey(nx, ny)
            if k in seen or side_crossed(hb) or not room.free(nx, ny, removed):
                continue
            seen.add(k)
            todo.append((nx, ny))
    return False


def check_gates(models, game):
    """Each tool gates for real: a game walked without it never reaches what
    TOOL_GATES says it guards, and grass always holds something back."""
    for tool in ("sword", "gun"):
        without = GameWalk(models, forbid={tool}).run()
        shut = [n for n in ROOM_NAMES if game.seen[n] and not without.seen[n]]
        print("without the %s: rooms never reached: %s; chests %d of %d"
              % (tool, " ".join(shut) or "none", without.chests, game.chests))
        for name in TOOL_GATES.get(tool, []):
            reached = without.seen.get(name, {})
            if reached:
                x, y = min(reached.values())
                fault("room %s: the %s should gate it, yet the hero reaches %s without it"
                      % (name, tool, where(x, y)))
        if tool != "sword":
            continue
        for name, room in models.items():
            if not any(o.kind == "grass" for o in room.objs) or not game.seen[name]:
                continue
            if set(game.seen[name]) <= set(without.seen[name]):
                g = next(o for o in room.objs if o.kind == "grass")
                fault("room %s: its grass (first at row %d, column %d) holds nothing back: "
                      "without the sword the hero reaches every place it reaches with it"
                      % (name, g.cell[0], g.cell[1]))


def check_rooms(sizes):
    sides = {n: {} for n in ROOM_NAMES}
    for a, side, b in LINKS:
        sides[a][side] = b
        sides[b][OPPOSITE[side]] = a
    models = {}
    openings = {}
    for name in ROOM_NAMES:
        path = os.path.join(DATA, "rooms", name + ".txt")
        if not os.path.exists(path):
            fault("rooms/%s.txt: missing" % name)
            continue
        grid, objs = read_room(name)
        openings[name] = check_room_format(name, grid, objs, sides[name])
        models[name] = RoomModel(name, grid, objs, sizes, sides[name], openings[name])
    for a, side, b in LINKS:
        if a in openings and b in openings:
            oa, ob = openings[a][side], openings[b][OPPOSITE[side]]
            if oa != ob:
                fault("link %s %s of %s: openings %r and %r do not line up"
                      % (b, SIDE_NAMES[side], a, oa, ob))
    if len(models) != len(ROOM_NAMES):
        return
    # the whole game, walked until nothing more can be had
    game = GameWalk(models).run()
    for name in ROOM_NAMES:
        if not game.entered[name]:
            fault("room %s is never reached" % name)
        ex = game.explorers.get(name)
        removed = ex.removed if ex else set()
        for o in models[name].objs:
            if o.kind in ("chest", "key", "gun", "sword") and o.i not in removed:
                fault("room %s: the %s at row %d, column %d is never reached"
                      % (name, o.kind, o.cell[0], o.cell[1]))
    if not game.tools["gun"]:
        fault("the portal gun is never reached")
    if not game.tools["sword"]:
        fault("the sword is never reached")
    if game.chests < 5:
        fault("only %d chests can be opened" % game.chests)
    if not game.exit:
        fault("the exit door cannot be reached")

    phase("game walk")
    # Each room with everything had, from every way in.
    all_tools = {"gun": True, "sword": True}
    arrivals_by_side = {}
    full = {}
    for name, room in models.items():
        by_side = {s: opening_arrivals(room, s) for s in room.sides}
        for (x, y) in game.entered[name]:
            s = None if name != "00" or (x, y) not in start_places() else "start"
            if s is None:
                s = next((side for side in "NSWE" if side in by_side and
                          side_of_arrival(x, y) == side), None)
            if s:
                by_side.setdefault(s, [])
                if (x, y) not in by_side[s]:
                    by_side[s].append((x, y))
        if name == "00":
            by_side.setdefault("start", list(start_places()))
        arrivals_by_side[name] = by_side
        starts = [p for ps in by_side.values() for p in ps]
        full[name] = Explorer(room, all_tools, 99, game.removed[name]).run(starts)
        for side, ps in by_side.items():
            if side == "start":
                continue
            # With what the game walk used up in the room already used up.
            ex = Explorer(room, all_tools, 99, game.removed[name]).run(ps)
            missing = set(room.sides) - set(ex.crossings)
            if missing:
                fault("room %s: entering from the %s, there is no way out to the %s"
                      % (name, SIDE_NAMES[side],
                         ", ".join(SIDE_NAMES[m] for m in sorted(missing))))
    phase("rooms walked")
    check_edges(models, full)
    phase("edges")
    check_outer_faces(models, full)
    phase("outer faces")
    check_doorways(models, full)
    phase("doorways")
    check_cube_drops(models, full)
    phase("cube drops")
    check_gates(models, game)
    phase("gates")
    # The gates the game's order relies on, as the rooms were designed: what
    # must stay out of reach without a tool or a key.
    for name, side, have, spare, kind in GATES:
        ex = Explorer(models[name], have, spare, forbid={t for t, v in have.items() if not v}
                      ).run(opening_arrivals(models[name], side))
        reached = {"chest": ex.got["chests"] > 0, "key": ex.got["keys"] > 0,
                   "sword": ex.got["sword"]}.get(kind, kind in ex.crossings)
        if reached:
            lacking = " and ".join(t for t, v in have.items() if not v)
            fault("room %s: the %s is reached from the %s %s (keys %d)"
                  % (name, kind, SIDE_NAMES[side],
                     "without " + lacking if lacking else "with every tool", spare))
    summary = "keys %d, locked doors opened %d, chests %d, gun %s, sword %s, exit %s" % (
        game.keys, game.opened, game.chests, game.tools["gun"], game.tools["sword"], game.exit)
    print("game walk: " + summary)


_T0 = [time.time()]


def phase(what):
    if VERBOSE:
        now = time.time()
        sys.stderr.write("%6.1f s  %s\n" % (now - _T0[0], what))
        _T0[0] = now


def side_of_arrival(x, y):
    """The side of the room a hero standing at an arrival place came in through."""
    if y == 2.0:
        return "N"
    if y == 22.0:
        return "S"
    if x == cell_pos(0, 0)[0]:
        return "W"
    if x == cell_pos(0, COLS - 1)[0]:
        return "E"
    return None


def main():
    global DATA, VERBOSE, WORLD_W, WORLD_H, PIECES
    args = [a for a in sys.argv[1:] if a != "-v"]
    VERBOSE = "-v" in sys.argv[1:]
    game = find_game()
    if "--game" in args:
        at = args.index("--game")
        if at + 1 >= len(args):
            print("--game needs the game program")
            return 1
        game = args[at + 1]
        del args[at:at + 2]
    if args:
        DATA = args[0]
    PIECES = load_pieces(game)
    WORLD_W, WORLD_H = world_size()
    sizes = check_sprites()
    if "hero-up" in sizes:
        check_rooms(sizes)
    if FAULTS:
        print("%d fault(s)" % len(FAULTS))
        return 1
    print("data ok")
    return 0


def world_size():
    """The world is as large as the window in cells: the configuration's
    window_horizontal_chars and window_vertical_chars (80 x 24 without them)."""
    w, h = 80.0, 24.0
    path = os.path.join(DATA, "vt-config.txt")
    if os.path.exists(path):
        with open(path) as fh:
            for line in fh:
                if line.startswith("#"):
                    continue
                for item in line.split(","):
                    key, _, value = item.strip().partition(":")
                    if key == "window_horizontal_chars" and value.strip().isdigit():
                        w = float(value)
                    if key == "window_vertical_chars" and value.strip().isdigit():
                        h = float(value)
    return w, h


if __name__ == "__main__":
    sys.exit(main())
