#!/usr/bin/env python3
"""The game (and an engine example) played in real terminals: each test runs
the program in a tmux pane of its own, types into it with send-keys and reads
the picture back, colours included, with capture-pane -e.

    terminal_tmux_test.py VANTOR RUN_DIR [MINIMAL] [unittest arguments]

VANTOR is the game program, RUN_DIR its data folder (build/run), MINIMAL the
minimal example's program (its test is skipped without it).
"""
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

VANTOR = ""
RUN_DIR = ""
MINIMAL = ""

COLORS = {"black": 0, "red": 1, "green": 2, "yellow": 3, "blue": 4, "magenta": 5, "cyan": 6, "white": 7,
          "default": 7}
HERO = "^v<>"
YELLOW = 3
MAGENTA = 5
CYAN = 6
# The room's grid: 37 x 13 pieces, each two cells wide, 1.95 cells apart
# down the screen.
ROOM_COLUMNS = 37
ROOM_ROWS = 13


def nearest_cell(position):
    """The cell a character at a position between two cells is shown in."""
    return math.ceil(position - 0.5 - 0.001)


class Cell:
    def __init__(self, ch, fg, bold):
        self.ch = ch
        self.fg = fg  # 0-7, or None for the terminal's default
        self.bold = bold

    def __repr__(self):
        return "%r(%s%s)" % (self.ch, self.fg, "+" if self.bold else "")


def parse_capture(text, width):
    """capture-pane -p -e output as rows of cells."""
    rows = []
    fg, bold = None, False
    for line in text.split("\n"):
        cells = []
        at = 0
        while at < len(line):
            if line[at] == "\x1b":
                match = re.match(r"\x1b\[([0-9;]*)m", line[at:])
                if not match:
                    at += 1
                    continue
                codes = [int(c) if c else 0 for c in match.group(1).split(";")]
                i = 0
                while i < len(codes):
                    code = codes[i]
                    if code == 0:
                        fg, bold = None, False
                    elif code == 1:
                        bold = True
                    elif code == 22:
                        bold = False
                    elif 30 <= code <= 37:
                        fg = code - 30
                    elif 90 <= code <= 97:
                        fg, bold = code - 90, True
                    elif code == 39:
                        fg = None
                    elif code in (38, 48):
                        i += 2 if i + 1 < len(codes) and codes[i + 1] == 5 else 4
                    i += 1
                at += len(match.group(0))
                continue
            cells.append(Cell(line[at], fg, bold))
            at += 1
        cells += [Cell(" ", None, False)] * (width - len(cells))
        rows.append(cells)
    return rows


def read_sprite(path):
    """(width, height, colour, first frame's lines) of a sprite file."""
    header, body = {}, []
    section = None
    with open(path) as f:
        for raw in f:
            line = raw.rstrip("\n").rstrip("\r")
            if line in ("<HEADER>", "<BODY>", "<FOOTER>"):
                section = line
                continue
            if line.startswith("</"):
                section = None
                continue
            if section == "<HEADER>" and " " in line:
                key, value = line.split(" ", 1)
                header[key] = value.strip()
            elif section == "<BODY>":
                if line == "end":
                    break
                body.append(line)
    return int(header["width"]), int(header["height"]), header.get("color", "white"), body


class Pane:
    """A program running in a tmux pane of its own (its own tmux server)."""

    count = 0

    # The shell reports the terminal's modes before and after, and the
    # program's exit status.
    SCRIPT = ("stty -a > stty-before.txt; {program}; echo $? > status.txt; stty -a > stty-after.txt; "
              "exec sleep 600")

    def __init__(self, argv, folder, width=80, height=28, script=SCRIPT, shell="sh"):
        Pane.count += 1
        self.folder = folder
        self.width = width
        self.height = height
        self.server = "vt-terminal-test-%d-%d" % (os.getpid(), Pane.count)
        conf = os.path.join(folder, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -g status off\nset -g remain-on-exit on\n")
        quoted = " ".join("'%s'" % a for a in argv)
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        subprocess.run(["tmux", "-L", self.server, "-f", conf, "new-session", "-d", "-x", str(width), "-y",
                        str(height), "-s", "t", "-c", folder, shell, "-c", script.format(program=quoted)],
                       check=True, env=env)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.server] + list(args), capture_output=True, text=True).stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.server, "kill-server"], capture_output=True)
        # The server leaves its socket behind.
        socket = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), "tmux-%d" % os.getuid(), self.server)
        if os.path.exists(socket):
            os.remove(socket)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def literal(self, text):
        self.tmux("send-keys", "-t", "t", "-l", text)

    def text(self):
        return self.tmux("capture-pane", "-p", "-t", "t").split("\n")

    def cells(self):
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-t", "t"), self.width)

    def flags(self):
        names = ["alternate_on", "cursor_flag", "mouse_any_flag", "mouse_button_flag", "mouse_sgr_flag",
                 "mouse_standard_flag", "wrap_flag", "keypad_cursor_flag"]
        values = self.tmux("display", "-p", "-t", "t", " ".join("#{%s}" % n for n in names)).split()
        return dict(zip(names, values))

    def program_pid(self):
        """The program's process: the pane's shell's only child."""
        shell = self.tmux("display", "-p", "-t", "t", "#{pane_pid}").strip()
        with open("/proc/%s/task/%s/children" % (shell, shell)) as f:
            children = f.read().split()
        return int(children[0]) if children else None

    def wait_for(self, predicate, what, timeout=20.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            result = predicate()
            if result:
                return result
            time.sleep(0.05)
        raise AssertionError("waited %.0f s for %s; the pane shows:\n%s" % (timeout, what, "\n".join(self.text())))

    def wait_for_text(self, text, timeout=20.0):
        return self.wait_for(lambda: any(text in line for line in self.text()), repr(text), timeout)

    def status(self, timeout=20.0):
        path = os.path.join(self.folder, "status.txt")

        def done():
            if not os.path.exists(path):
                return None
            with open(path) as f:
                content = f.read().strip()
            return content if content else None

        return int(self.wait_for(done, "the program to end", timeout))

    def hero(self):
        """(row, column, glyph) of the hero: a yellow arrow in the rooms."""
        found = [(r, c, cell.ch) for r, row in enumerate(self.cells()[:26]) for c, cell in enumerate(row)
                 if cell.ch in HERO and cell.fg == YELLOW]
        return found[0] if len(found) == 1 else None


class TerminalTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="vt-terminal-")
        # The game's data, linked; its log, save and recordings stay here.
        for name in os.listdir(RUN_DIR):
            if name in ("sprites", "rooms", "sounds", "vt-config.txt", "vt-font.ttf", "walkthrough.txt"):
                os.symlink(os.path.join(RUN_DIR, name), os.path.join(self.folder, name))
        self.panes = []

    def tearDown(self):
        for pane in self.panes:
            pane.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def game(self, *args, width=80, height=28):
        pane = Pane([VANTOR, "--terminal"] + list(args), self.folder, width, height)
        self.panes.append(pane)
        return pane

    def start_game(self, pane, key="p"):
        pane.wait_for_text("to play")
        pane.keys(key)
        return pane.wait_for(pane.hero, "the hero in the first room")

    def assertRestored(self, pane):
        flags = pane.flags()
        self.assertEqual(flags, dict(flags, alternate_on="0", cursor_flag="1", mouse_any_flag="0",
                                     mouse_button_flag="0", mouse_sgr_flag="0", mouse_standard_flag="0",
                                     wrap_flag="1", keypad_cursor_flag="0"))
        with open(os.path.join(self.folder, "stty-before.txt")) as f:
            before = f.read()
        with open(os.path.join(self.folder, "stty-after.txt")) as f:
            after = f.read()
        self.assertEqual(before, after)

    def test_title_then_room_00_walls_in_their_colours(self):
        pane = self.game()
        pane.wait_for_text("to play")
        self.assertTrue(any("Q  to quit" in line for line in pane.text()))
        pane.keys("p")
        pane.wait_for(pane.hero, "the hero")
        pane.wait_for_text("Orbs 0")
        cells = pane.cells()
        with open(os.path.join(RUN_DIR, "rooms", "00.txt")) as f:
            room = [line.rstrip("\n").ljust(ROOM_COLUMNS)[:ROOM_COLUMNS] for line in f][:ROOM_ROWS]

        # Each wall piece covers its cells with one of the wall sprites, in
        # that sprite's colour: which one (along a wall, across it, a corner,
        # a solid block) is the room's business, not the terminal's.
        sprites = {}
        for name in ("h_1", "v_1", "n_1", "h_1_p", "v_1_p", "n_1_p"):
            width, height, color, body = read_sprite(os.path.join(RUN_DIR, "sprites", "walls", name + ".txt"))
            sprites[name] = (width, height, {(ch, COLORS[color]) for line in body for ch in line if ch != " "})
        looks = {"X": set().union(*(sprites[n][2] for n in ("h_1", "v_1", "n_1"))),
                 "P": set().union(*(s[2] for s in sprites.values()))}
        width, height = sprites["h_1"][:2]

        checked = 0
        for row in range(ROOM_ROWS):
            for column in range(ROOM_COLUMNS):
                piece = room[row][column]
                if piece not in "PX":
                    continue
                for dy in range(height):
                    for dx in range(width):
                        y = nearest_cell(1.95 * row + 1 - (height - 1) / 2 + dy)
                        x = nearest_cell(2 * column + 4 - (width - 1) / 2 + dx)
                        cell = cells[y][x]
                        where = "room 00 piece %s (%d, %d) at cell (%d, %d): %r" % (piece, row, column, y, x, cell)
                        self.assertTrue(cell.bold, where)
                        self.assertIn((cell.ch, cell.fg), looks[piece], where)
                        checked += 1
        self.assertGreater(checked, 100)
        # And open floor, away from anything the room file places (some
        # items, such as the exit door, are many cells wide), is blank.
        hero_row, hero_column, _ = pane.hero()
        placed = [(r, c) for r in range(ROOM_ROWS) for c in range(ROOM_COLUMNS) if room[r][c] != "."]
        blank = 0
        for row in range(ROOM_ROWS):
            for column in range(ROOM_COLUMNS):
                if any(abs(r - row) <= 1 and abs(c - column) <= (1 if room[r][c] in "PXW" else 4)
                       for r, c in placed):
                    continue
                for dy in range(height):
                    for dx in range(width):
                        y = nearest_cell(1.95 * row + 1 - (height - 1) / 2 + dy)
                        x = nearest_cell(2 * column + 4 - (width - 1) / 2 + dx)
                        if (y, x) != (hero_row, hero_column):
                            self.assertEqual(cells[y][x].ch, " ", "floor of room 00 at cell (%d, %d)" % (y, x))
                            blank += 1
        self.assertGreater(blank, 100)

    def test_held_key_walks_steadily(self):
        pane = self.game()
        self.start_game(pane)
        # Into the open part of the room: one press of S walks until the
        # terminal's first repeat would be due.
        pane.keys("s")
        time.sleep(1.2)
        row, column, _ = pane.wait_for(pane.hero, "the hero")
        line = pane.cells()[row]
        left = next(c for c in range(column - 1, -1, -1) if line[c].ch != " ")
        right = next(c for c in range(column + 1, len(line)) if line[c].ch != " ")
        key, room = ("a", column - left - 1) if column - left > right - column else ("d", right - column - 1)
        self.assertGreaterEqual(room, 24, "the room has no long enough walk from %d, %d" % (row, column))

        # A key held for 1.2 s as a terminal sends it: once, then from 660 ms
        # on every 50 ms.
        start = time.time()

        def hold():
            pane.keys(key)
            at = 0.66
            while at <= 1.2:
                time.sleep(max(0, start + at - time.time()))
                pane.keys(key)
                at += 0.05

        holder = threading.Thread(target=hold)
        holder.start()
        samples = []
        while time.time() - start < 2.2:
            found = pane.hero()
            if found:
                samples.append((time.time() - start, found[1]))
            time.sleep(0.01)
        holder.join()

        moves = [(t, c) for (t, c), (_, before) in zip(samples[1:], samples) if c != before]
        self.assertTrue(moves, "the hero never moved")
        distance = abs(moves[-1][1] - column)
        # Steadily: no pause while walking, past the first repeat's 660 ms,
        # until the wall or the end of the hold.
        pauses = [later - earlier for (earlier, _), (later, _) in zip(moves, moves[1:])]
        self.assertLess(max(pauses), 0.3, "pauses while held: %s" % moves)
        self.assertTrue(distance >= room or moves[-1][0] > 1.1, "stopped early: %s" % moves)
        # And it stops soon after the key is let go.
        self.assertLess(moves[-1][0], 1.6, "walked on after the key was let go: %s" % moves)

    def test_mouse_moves_the_reticle_and_a_click_fires_a_shot(self):
        # A game with the portal gun: a saved game, given the gun.
        pane = self.game()
        self.start_game(pane)
        pane.keys("Escape")
        self.assertEqual(pane.status(), 0)
        save = os.path.join(self.folder, "vantor-save.txt")
        with open(save) as f:
            text = f.read()
        with open(save, "w") as f:
            f.write(text.replace("portal-gun:false", "portal-gun:true"))

        pane = self.game()
        row, column, _ = self.start_game(pane, "c")
        # Far down and to the left, so that the shot flies for a while.
        target_row, target_column = min(row + 9, 22), 6
        # Motion reports (button 3 with the motion bit) count from 1.
        pane.literal("\x1b[<35;%d;%dM" % (target_column + 1, target_row + 1))
        pane.wait_for(lambda: (lambda c: c.ch == "+" and c.fg == MAGENTA)(pane.cells()[target_row][target_column]),
                      "the reticle at the mouse")

        def shot():
            return any(c.ch in "*+" and c.fg == CYAN for line in pane.cells()[:26] for c in line)

        # A shot lives for a fraction of a second: on a busy machine the pane
        # may be read too late for one, so a few clicks are allowed.
        seen = False
        for _ in range(5):
            pane.literal("\x1b[<0;%d;%dM\x1b[<0;%d;%dm" % (target_column + 1, target_row + 1, target_column + 1,
                                                           target_row + 1))
            deadline = time.time() + 1.0
            while not seen and time.time() < deadline:
                seen = shot()
            if seen:
                break
        self.assertTrue(seen, "no blue shot after five clicks; the pane shows:\n" + "\n".join(pane.text()))

    def test_every_way_out_restores_the_terminal(self):
        ways = [
            ("Q at the title", ["q"], None, 0),
            ("Escape in a game", ["p", "Escape"], None, 0),
            ("Ctrl+C in a game", ["p", "C-c"], None, 0),
            ("SIGINT", [], signal.SIGINT, 0),
            ("SIGTERM in a game", ["p"], signal.SIGTERM, 0),
            ("SIGHUP in a game", ["p"], signal.SIGHUP, 0),
            ("SIGSEGV", [], signal.SIGSEGV, 128 + signal.SIGSEGV),
        ]
        for name, keys, sent, status in ways:
            with self.subTest(name):
                for leftover in ("status.txt", "stty-before.txt", "stty-after.txt", "vantor-save.txt"):
                    if os.path.exists(os.path.join(self.folder, leftover)):
                        os.remove(os.path.join(self.folder, leftover))
                pane = self.game()
                pane.wait_for_text("to play")
                for key in keys:
                    pane.keys(key)
                    if key == "p":
                        pane.wait_for(pane.hero, "the hero")
                if sent is not None:
                    os.kill(pane.program_pid(), sent)
                self.assertEqual(pane.status(), status)
                self.assertRestored(pane)
                # A game left in any of these ways but the crash is kept.
                if "game" in name:
                    self.assertTrue(os.path.exists(os.path.join(self.folder, "vantor-save.txt")))
                pane.close()

    def test_stopped_the_terminal_is_given_back_and_taken_again(self):
        # A shell with job control: the game is stopped as a job (Ctrl+Z, and
        # SIGTSTP), the shell notes the terminal's modes while it is, and
        # continues it in the foreground a moment later. The modes seen while
        # stopped appear under their name only once written whole.
        script = ("set -m; stty -a > stty-before.txt; {program}; s=$?; "
                  "if [ $s = 148 ]; then stty -a > stty-stopped.part; mv stty-stopped.part stty-stopped.txt; "
                  "sleep 1; fg; s=$?; fi; "
                  "echo $s > status.txt; stty -a > stty-after.txt; exec sleep 600")
        for stop in ("Ctrl+Z", "SIGTSTP"):
            with self.subTest(stop):
                for leftover in ("status.txt", "stty-before.txt", "stty-stopped.txt", "stty-after.txt"):
                    if os.path.exists(os.path.join(self.folder, leftover)):
                        os.remove(os.path.join(self.folder, leftover))
                pane = Pane([VANTOR, "--terminal"], self.folder, script=script, shell="bash")
                self.panes.append(pane)
                pane.wait_for_text("to play")
                if stop == "Ctrl+Z":
                    pane.keys("C-z")
                else:
                    os.kill(pane.program_pid(), signal.SIGTSTP)
                stopped = os.path.join(self.folder, "stty-stopped.txt")
                pane.wait_for(lambda: os.path.exists(stopped), "the game to stop")
                with open(os.path.join(self.folder, "stty-before.txt")) as f, open(stopped) as g:
                    self.assertEqual(f.read(), g.read())
                # Continued: the game takes the terminal again and draws it whole.
                pane.wait_for(lambda: pane.flags()["alternate_on"] == "1" and
                              any("to play" in line for line in pane.text()), "the game back on its screen")
                pane.keys("q")
                self.assertEqual(pane.status(), 0)
                self.assertRestored(pane)
                pane.close()

    def test_the_walkthrough_replays_to_the_end_in_a_terminal(self):
        # As fast as the machine goes: the game's settings with no sleep between frames.
        with open(os.path.join(RUN_DIR, "vt-config.txt")) as f:
            settings = f.read()
        with open(os.path.join(self.folder, "fast.txt"), "w") as f:
            f.write("frame_time:0,\n" + settings)
        pane = Pane(["env", "VANTOR_CONFIG=fast.txt", VANTOR, "--terminal", "--replay", "walkthrough.txt"],
                    self.folder)
        self.panes.append(pane)
        self.assertEqual(pane.status(timeout=240), 0)
        self.assertRestored(pane)
        self.assertTrue(any("the replay matched the recording" in line for line in pane.text()), pane.text())

    def test_too_small_terminal_says_so_and_waits_for_a_resize(self):
        pane = self.game(width=70, height=20)
        pane.wait_for_text("needs a terminal of 80 x 28 characters; this one is 70 x 20")
        shown = [line for line in pane.text() if line.strip()]
        self.assertEqual(len(shown), 1, shown)
        pane.tmux("resize-window", "-t", "t", "-x", "80", "-y", "28")
        pane.width, pane.height = 80, 28
        pane.wait_for_text("to play")
        self.assertFalse(any("needs a terminal" in line for line in pane.text()))

    def test_a_recording_made_in_the_terminal_replays_headless(self):
        pane = self.game("--record", "played.txt")
        self.start_game(pane)
        for key in ("d", "s", "a"):
            pane.keys(key)
            time.sleep(0.4)
        pane.keys("Escape")
        self.assertEqual(pane.status(), 0)
        replay = subprocess.run([VANTOR, "--replay", "played.txt", "--headless"], cwd=self.folder,
                                capture_output=True, text=True, timeout=120,
                                env=dict(os.environ, ALSOFT_DRIVERS="null"))
        self.assertEqual(replay.returncode, 0, replay.stdout + replay.stderr)
        self.assertIn("the replay matched the recording", replay.stdout)

    def test_engine_example_plays_in_a_terminal(self):
        if not MINIMAL:
            self.skipTest("the minimal example was not built")
        with open(os.path.join(self.folder, "example.txt"), "w") as f:
            f.write("terminal:true,\n")
        pane = Pane(["env", "VANTOR_CONFIG=example.txt", MINIMAL], self.folder, 80, 24)
        self.panes.append(pane)

        def walker():
            found = [(r, c) for r, line in enumerate(pane.cells()) for c, cell in enumerate(line)
                     if cell.ch == "@" and cell.fg == YELLOW]
            return found[0] if found else None

        row, column = pane.wait_for(walker, "the walker")
        pane.keys("d")
        pane.wait_for(lambda: (walker() or (0, 0))[1] > column, "the walker to walk right")
        pane.keys("q")
        self.assertEqual(pane.status(), 0)
        self.assertRestored(pane)


if __name__ == "__main__":
    VANTOR, RUN_DIR = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rest = sys.argv[3:]
    if rest and not rest[0].startswith("-") and os.path.isfile(rest[0]):
        MINIMAL = os.path.abspath(rest.pop(0))
    unittest.main(argv=[sys.argv[0]] + rest)
