#!/usr/bin/env python3
"""Checks the game's data folder: every sprite file against the sprite loader's
rules, every room file against the room format and the room graph, and, by a
walk of the hero's collision box over each room, that the rooms can be played
through.

Usage: check_data.py [DATA_DIR] [-v]
Exit status 0 when everything holds, 1 otherwise (each fault is printed).
"""
import os
import sys

DATA = "data"
VERBOSE = False
FAULTS = []


def fault(msg):
    FAULTS.append(msg)
    print("FAULT: " + msg)


# ---------------------------------------------------------------- sprites ---

WALL_SPRITES = [
    ("h_1", "walls/h_1.txt"), ("v_1", "walls/v_1.txt"), ("n_1", "walls/n_1.txt"),
    ("water_tile", "walls/water.txt"), ("fizzler", "walls/fizzler.txt"),
    ("fizzler-v", "walls/fizzler-v.txt"), ("door_locked_v", "walls/door_v_locked.txt"),
    ("door_locked_h", "walls/door_h_locked.txt"), ("door_v", "walls/door_v.txt"),
    ("door_h", "walls/door_h.txt"), ("h_1_p", "walls/h_1_p.txt"),
    ("v_1_p", "walls/v_1_p.txt"), ("n_1_p", "walls/n_1_p.txt"),
]
OTHER_LABELS = [
    "blue-portal", "red-portal", "bullet", "red-bullet", "chest", "hero-up", "hero-down",
    "hero-left", "hero-right", "hero-dead", "key", "turret", "arrow-u", "arrow-d", "arrow-l",
    "arrow-r", "button-on", "button-off", "cube", "monster", "breakable", "exitdoor",
    "animated-exitdoor", "orbicon", "orbicon-collected", "pu-portals", "pu-sword", "sword-u",
    "sword-d", "sword-l", "sword-r", "empty", "gameover", "gamestart",
]
COLORS = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white", "default"}


def sprite_table():
    table = list(WALL_SPRITES)
    for label in OTHER_LABELS:
        if label.startswith("sword-"):
            table.append((label, label + ".txt"))
        else:
            table.append((label, label + "-spr.txt"))
    return table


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

import math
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
         ("15.2", "E", {"gun": True, "sword": False}, 0, "chest"),
         ("15.2", "E", {"gun": False, "sword": True}, 0, "chest"),
         ("19", "N", {"gun": True, "sword": True}, 0, "chest"),
         ("21", "E", {"gun": False, "sword": True}, 0, "sword"),
         ("22", "W", {"gun": True, "sword": False}, 0, "key")]
OPPOSITE = {"N": "S", "S": "N", "E": "W", "W": "E"}
WALL_CHARS = "PX"


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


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
        elif ch in "KlLTBdDCcGSMbE":
            ident = None
            if ch in "BdD":
                ident = 97 - (ord(nxt) if nxt is not None else 97)
                if nxt is None:
                    fault("%s: a button or door in the very last cell" % path)
            if ch in "dD" and not (48 <= ident <= 57) and c + 1 < COLS:
                x, _ = cell_pos(r, c + 1)
                skip = i + 1
            if ch == "E":
                x = f32(2.0 * c + 5.0)
            label, kind, solid = {
                "K": ("key", "key", "HARD"), "l": ("door_locked_h", "locked", "HARD"),
                "L": ("door_locked_v", "locked", "HARD"), "T": ("turret", "turret", "HARD"),
                "B": ("button-off", "button", "SOFT"), "d": ("door_h", "door", "HARD"),
                "D": ("door_v", "door", "HARD"), "C": ("cube", "cube", "HARD"),
                "c": ("chest", "chest", "HARD"), "G": ("pu-portals", "gun", "HARD"),
                "S": ("pu-sword", "sword", "HARD"), "M": ("monster", "monster", "HARD"),
                "b": ("breakable", "grass", "HARD"), "E": ("exitdoor", "exit", "HARD"),
            }[ch]
            objs.append(Obj(kind, label, x, y, solid, ident=ident, index=index, cell=(r, c),
                            char=ch, nxt=nxt))
            if ch == "E":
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
        if o.kind in ("button", "door") and o.nxt in "PXWFfKlLTBdDCcGSMbE" and o.kind == "button":
            fault("%s: the button at %r is followed by the legend character '%s'"
                  % (path, o.cell, o.nxt))
    return opening


# --- the hero's walk -------------------------------------------------------

STEPS = [(1.0, 0.0), (-1.0, 0.0), (0.0, 0.5), (0.0, -0.5)]
SWORD = {"sword-u": (0.0, -2.0), "sword-d": (0.0, 2.0), "sword-l": (-4.0, 0.0),
         "sword-r": (4.0, 0.0)}
REMOVABLE = ("key", "chest", "gun", "sword", "grass", "locked", "door", "cube")


class RoomWalk:
    def __init__(self, name, objs, sizes, sides):
        self.name, self.objs, self.sizes, self.sides = name, objs, sizes, sides
        for o in objs:
            o.bx = o.box(sizes)
        self.removed = set()          # ids of objects used up (taken, cut, opened)
        hs = sizes["hero-up"]
        self.hw, self.hh = float(hs["width"]), float(hs["height"])

    def hero_box(self, x, y):
        return (f32(x - self.hw * 0.5), f32(y - self.hh * 0.5), self.hw, self.hh)

    def blockers(self):
        out = []
        for o in self.objs:
            if o.solid != "HARD" or id(o) in self.removed or o.kind == "monster":
                continue
            out.append(o)
        return out

    def index(self, blockers):
        grid = {}
        for o in blockers:
            x0, y0, w, h = o.bx
            for gx in range(int(math.floor(x0)) - 1, int(math.floor(x0 + w)) + 2):
                for gy in range(int(math.floor(y0)) - 1, int(math.floor(y0 + h)) + 2):
                    grid.setdefault((gx, gy), []).append(o)
        return grid

    def free(self, x, y, blockers):
        b = self.hero_box(x, y)
        if isinstance(blockers, dict):
            near = blockers.get((int(math.floor(x)), int(math.floor(y))), ())
            return not any(boxes_touch(b, o.bx) for o in near)
        return not any(boxes_touch(b, o.bx) for o in blockers)

    def walk(self, starts):
        blockers = self.index(self.blockers())
        seen = set()
        todo = []
        for (x, y) in starts:
            if self.free(x, y, blockers):
                key = (round(x, 3), round(y, 3))
                if key not in seen:
                    seen.add(key)
                    todo.append((x, y))
        exits = set()
        while todo:
            x, y = todo.pop()
            for dx, dy in STEPS:
                nx, ny = x + dx, y + dy
                if nx < -3 or nx > WORLD_W + 3 or ny < -3 or ny > WORLD_H + 3:
                    continue
                key = (round(nx, 3), round(ny, 3))
                if key in seen or not self.free(nx, ny, blockers):
                    continue
                seen.add(key)
                if self.inside(x, y) and not self.inside(nx, ny):
                    # The move that takes the hero's box off the world: the hero
                    # changes rooms when that side has a neighbour (the first of
                    # north, south, west, east that applies), else it walks on
                    # outside the world.
                    side = None
                    for cand, cond in (("N", ny < 0), ("S", ny > WORLD_H), ("W", nx < 0),
                                       ("E", nx > WORLD_W)):
                        if cond and cand in self.sides:
                            side = cand
                            break
                    if side:
                        exits.add(side)
                        continue
                todo.append((nx, ny))
        return seen, exits

    def inside(self, x, y):
        return boxes_touch(self.hero_box(x, y), (0.0, 0.0, WORLD_W, WORLD_H))

    def touched(self, seen, obj):
        for (x, y) in seen:
            for dx, dy in STEPS:
                if boxes_touch(self.hero_box(x + dx, y + dy), obj.bx):
                    return True
        return False

    def sword_reaches(self, seen, obj):
        for (x, y) in seen:
            for label, (ox, oy) in SWORD.items():
                s = self.sizes[label]
                w, h = float(s["width"]), float(s["height"])
                b = (x + ox - w * 0.5, y + oy - h * 0.5, w, h)
                if boxes_touch(b, obj.bx):
                    return True
        return False

    def pressed_by_others(self, button):
        """A monster's charge that ends on the button, or a turret's arrow that hits it."""
        statics = [o for o in self.objs if o.solid == "HARD" and o.kind != "monster"
                   and id(o) not in self.removed]
        for m in self.objs:
            if m.kind != "monster":
                continue
            mw, mh = m.bx[2], m.bx[3]
            for vx, vy in ((1.5, 0), (-1.5, 0), (0, 0.75), (0, -0.75)):
                x, y = m.x, m.y
                for _ in range(80):
                    b = (x + vx - mw * 0.5, y + vy - mh * 0.5, mw, mh)
                    if any(boxes_touch(b, o.bx) for o in statics):
                        break
                    x, y = x + vx, y + vy
                if (x, y) != (m.x, m.y) and boxes_touch(
                        (x - mw * 0.5, y - mh * 0.5, mw, mh), button.bx):
                    return True
        for t in self.objs:
            if t.kind != "turret":
                continue
            for (vx, vy), label in (((2, 0), "arrow-r"), ((-2, 0), "arrow-l"),
                                    ((0, 1), "arrow-d"), ((0, -1), "arrow-u")):
                a = self.sizes[label]
                aw, ah = float(a["width"]), float(a["height"])
                x, y = t.x + vx, t.y + vy
                step = (0.5 * vx / 2, 0.0) if vy == 0 else (0.0, 0.125 * vy if vy > 0 else -0.25)
                for _ in range(400):
                    b = (x - aw * 0.5, y - ah * 0.5, aw, ah)
                    hits = [o for o in self.objs if o is not t and id(o) not in self.removed
                            and o.kind not in ("water", "fizzler", "monster")
                            and boxes_touch(b, o.bx)]
                    if hits:
                        if button in hits:
                            return True
                        break
                    x, y = x + step[0], y + step[1]
        return False

    # portals ---------------------------------------------------------------
    def portal_spots(self):
        """(spot x, spot y, wall, side) for every portal a shot could open."""
        spots = []
        for o in self.objs:
            if o.kind != "wall" or not o.portalable or o.wkind == 2:
                continue
            if o.wkind == 0:
                spots.append((o.x, f32(o.y + 2), o, 1))
                spots.append((o.x, f32(o.y - 2), o, 2))
            else:
                spots.append((f32(o.x + 4), o.y, o, 4))
                spots.append((f32(o.x - 4), o.y, o, 3))
        return spots

    def shot_reaches(self, seen, wall, side):
        """Whether a shot from some reached place hits the wall from that side."""
        stoppers = [o for o in self.objs
                    if (o.kind in ("wall", "fizzler", "door")) and id(o) not in self.removed]
        bs = self.sizes["bullet"]
        bw, bh = float(bs["width"]), float(bs["height"])
        places = sorted(seen)
        step = max(1, len(places) // 150)
        for (x, y) in places[::step]:
            sx, sy = x + 3.0, y
            dx, dy = wall.x - sx, wall.y - sy
            n = math.hypot(dx, dy)
            if n == 0:
                continue
            vx, vy = dx / n * 2.0, dy / n * 2.0
            px, py = sx, sy
            for _ in range(60):
                qx, qy = px + vx, py + vy
                b = (qx - bw * 0.5, qy - bh * 0.5, bw, bh)
                hits = [o for o in stoppers if boxes_touch(b, o.bx)]
                if hits:
                    first = hits[0]
                    if first is wall:
                        if wall.wkind == 0 and (1 if py > wall.y else 2) == side:
                            return True
                        if wall.wkind == 1 and (4 if px > wall.x else 3) == side:
                            return True
                    break
                px, py = qx, qy
                if px < -5 or px > WORLD_W + 5 or py < -5 or py > WORLD_H + 5:
                    break
        return False

    def portal_arrivals(self, seen):
        """Places the hero reaches through a pair of portals shot from `seen`."""
        ps = self.sizes["blue-portal"]
        pw, ph = float(ps["width"]), float(ps["height"])
        waters = [o for o in self.objs if o.kind == "water"]
        blockers = self.index(self.blockers())
        entries, targets = [], []
        for (x, y, wall, side) in self.portal_spots():
            pb = (f32(x - pw * 0.5), f32(y - ph * 0.5), pw, ph)
            if not self.shot_reaches(seen, wall, side):
                continue
            usable = not any(boxes_touch(pb, w.bx) for w in waters)
            if usable and self.free(x, y, blockers):
                targets.append((x, y))
            for (hx, hy) in seen:
                if any(boxes_touch(self.hero_box(hx + dx, hy + dy), pb) for dx, dy in STEPS):
                    entries.append((x, y))
                    break
        if not entries or not targets:
            return []
        return [t for t in targets if any(e != t for e in entries)]


def walk_room(rw, starts, tools, spare_keys):
    """Walks the room, using up what can be used; returns what was reached."""
    got = {"keys": 0, "chests": 0, "gun": False, "sword": False, "exit": False,
           "locked_opened": 0}
    starts = list(starts)
    while True:
        seen, exits = rw.walk(starts)
        if tools.get("gun"):
            extra = [p for p in rw.portal_arrivals(seen)
                     if (round(p[0], 3), round(p[1], 3)) not in seen]
            if extra:
                starts += extra
                continue
        changed = False
        for o in rw.objs:
            if id(o) in rw.removed or o.kind not in REMOVABLE + ("exit",):
                continue
            if o.kind == "grass":
                ok = tools.get("sword") and rw.sword_reaches(seen, o)
            elif o.kind == "door":
                ok = any(b.kind == "button" and b.ident == o.ident and
                         (rw.touched(seen, b) or rw.pressed_by_others(b)) for b in rw.objs)
            elif o.kind == "locked":
                ok = spare_keys + got["keys"] - got["locked_opened"] > 0 and rw.touched(seen, o)
                if ok:
                    got["locked_opened"] += 1
            else:
                ok = rw.touched(seen, o)
            if not ok:
                continue
            if o.kind == "exit":
                got["exit"] = True
                continue
            rw.removed.add(id(o))
            changed = True
            if o.kind == "key":
                got["keys"] += 1
            elif o.kind == "chest":
                got["chests"] += 1
            elif o.kind in ("gun", "sword"):
                got[o.kind] = True
        if not changed:
            return seen, exits, got


def arrival_points(side, pos):
    """Where the hero stands on entering a room through `side` at row or column `pos`."""
    pts = []
    if side in "NS":
        x, _ = cell_pos(0, pos)
        pts.append((x, 2.0) if side == "N" else (x, WORLD_H - 4.0))
    else:
        _, yr = cell_pos(pos, 0)
        x = 2.0 if side == "W" else WORLD_W - 4.0
        k = math.ceil((yr - 0.45) / 0.5)
        while k * 0.5 < yr + 0.45:
            pts.append((x, k * 0.5))
            k += 1
    return pts


def check_rooms(sizes):
    sides = {n: {} for n in ROOM_NAMES}
    for a, side, b in LINKS:
        sides[a][side] = b
        sides[b][OPPOSITE[side]] = a
    rooms = {}
    openings = {}
    for name in ROOM_NAMES:
        path = os.path.join(DATA, "rooms", name + ".txt")
        if not os.path.exists(path):
            fault("rooms/%s.txt: missing" % name)
            continue
        grid, objs = read_room(name)
        openings[name] = check_room_format(name, grid, objs, sides[name])
        rooms[name] = RoomWalk(name, objs, sizes, sides[name])
    for a, side, b in LINKS:
        if a in openings and b in openings:
            oa, ob = openings[a][side], openings[b][OPPOSITE[side]]
            if oa != ob:
                fault("link %s %s of %s: openings %r and %r do not line up"
                      % (b, {"N": "north", "S": "south", "E": "east", "W": "west"}[side], a,
                         oa, ob))
    if len(rooms) != len(ROOM_NAMES):
        return
    # the whole game, walked until nothing more can be had
    tools = {"gun": False, "sword": False}
    keys = 0
    opened = 0
    chests = 0
    exit_reached = False
    entered = {n: set() for n in ROOM_NAMES}
    entered["00"].add("start")
    changed = True
    while changed:
        changed = False
        for name in ROOM_NAMES:
            if not entered[name]:
                continue
            starts = []
            for how in entered[name]:
                if how == "start":
                    starts.append((WORLD_W * 0.5, WORLD_H * 0.5))
                    starts.append((10.0, WORLD_H * 0.5 + 2))
                else:
                    starts += arrival_points(how, openings[name][how][0])
            rw = rooms[name]
            seen, exits, got = walk_room(rw, starts, tools, keys - opened)
            if VERBOSE and any(v for v in got.values()):
                print("  room %s: %r" % (name, got))
            if got["keys"] or got["chests"] or got["locked_opened"]:
                changed = True
            keys += got["keys"]
            opened += got["locked_opened"]
            chests += got["chests"]
            for t in ("gun", "sword"):
                if got[t] and not tools[t]:
                    tools[t] = True
                    changed = True
            exit_reached = exit_reached or got["exit"]
            for side in exits:
                nb = sides[name].get(side)
                if nb and OPPOSITE[side] not in entered[nb]:
                    entered[nb].add(OPPOSITE[side])
                    changed = True
    for name in ROOM_NAMES:
        if not entered[name]:
            fault("room %s is never reached" % name)
        for o in rooms[name].objs:
            if o.kind in ("chest", "key", "gun", "sword") and id(o) not in rooms[name].removed:
                fault("room %s: the %s at %r is never reached" % (name, o.kind, o.cell))
    if not tools["gun"]:
        fault("the portal gun is never reached")
    if not tools["sword"]:
        fault("the sword is never reached")
    if chests < 5:
        fault("only %d chests can be opened" % chests)
    if not exit_reached:
        fault("the exit door cannot be reached")
    # With everything had, every opening of every room leads to every other one.
    for name in ROOM_NAMES:
        rw = rooms[name]
        for side in sides[name]:
            seen, exits, _ = walk_room(rw, arrival_points(side, openings[name][side][0]),
                                       tools, 99)
            missing = set(sides[name]) - exits
            if missing:
                fault("room %s: entering from %s, no way out to %s"
                      % (name, side, "".join(sorted(missing))))
    # The gates the game's order relies on: what must stay out of reach without
    # the tool or the key. (Rooms whose only openings are on the north or south
    # side, or with a single opening, keep their gates: the strips of floor
    # outside a room's east and west walls lead round to every other opening.)
    for name, side, have, spare, kind in GATES:
        rw = RoomWalk(name, read_room(name)[1], sizes, sides[name])
        seen, exits, got = walk_room(rw, arrival_points(side, openings[name][side][0]),
                                     have, spare)
        reached = {"chest": got["chests"] > 0, "key": got["keys"] > 0,
                   "sword": got["sword"]}.get(kind, kind in exits)
        if reached:
            fault("room %s: %s reached without %r (keys %d)" % (name, kind, have, spare))
    summary = "keys %d, locked doors opened %d, chests %d, gun %s, sword %s, exit %s" % (
        keys, opened, chests, tools["gun"], tools["sword"], exit_reached)
    print("game walk: " + summary)


def main():
    global DATA, VERBOSE
    args = [a for a in sys.argv[1:] if a != "-v"]
    VERBOSE = "-v" in sys.argv[1:]
    if args:
        DATA = args[0]
    sizes = check_sprites()
    if "hero-up" in sizes:
        check_rooms(sizes)
    if FAULTS:
        print("%d fault(s)" % len(FAULTS))
        return 1
    print("data ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
