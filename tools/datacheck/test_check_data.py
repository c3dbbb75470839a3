#!/usr/bin/env python3
"""Fixture tests of the data checker: a two-room world (room 00 below room 01)
that passes the room checks, and copies of it each broken in one way the
checker must report, naming the room, row and column.

Usage: test_check_data.py DATA_DIR [--game PROGRAM]
(the game's data, for its sprites; the game program, for its table of pieces,
found as check_data.py finds it when not given)
"""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_data  # noqa: E402

GAME_DATA = "data"

# Row 0 is the top wall, row 12 the bottom one; column 18 is the middle.
ROOM_00 = [
    "XXXXXXXXXXXXXXXXXX.XXXXXXXXXXXXXXXXXX",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
]
ROOM_01 = [
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "X.....XXXXX.........................X",
    "X.....X...X.........................X",
    "X.....X...X.........................X",
    "X.....XXXXX.........................X",
    "X...................................X",
    "X...................................X",
    "X...................................X",
    "XXXXXXXXXXXXXXXXXX.XXXXXXXXXXXXXXXXXX",
]

# Faults that only say the tiny world is not a whole game.
GAME_FAULTS = ("only ", "the portal gun", "the sword is", "the exit door")


def with_row(room, row, text):
    lines = list(room)
    lines[row] = text
    return lines


def with_cell(room, row, col, ch):
    lines = list(room)
    lines[row] = lines[row][:col] + ch + lines[row][col + 1:]
    return lines


class TwoRoomWorld:
    """The checker pointed at a data folder holding the game's sprites and the
    two rooms given, with the world's graph cut down to 00 -> north -> 01."""

    def __init__(self, room_00, room_01, tool_gates=None, drops=None):
        self.room_00, self.room_01 = room_00, room_01
        self.tool_gates = tool_gates or {}
        self.drops = drops or check_data.DROPS

    def faults(self):
        folder = tempfile.mkdtemp(prefix="vt-datacheck-")
        try:
            shutil.copytree(os.path.join(GAME_DATA, "sprites"), os.path.join(folder, "sprites"))
            os.mkdir(os.path.join(folder, "rooms"))
            for name, lines in (("00", self.room_00), ("01", self.room_01)):
                with open(os.path.join(folder, "rooms", name + ".txt"), "w") as fh:
                    fh.write("\n".join(lines) + "\n")
            saved = {k: getattr(check_data, k) for k in
                     ("DATA", "ROOM_NAMES", "LINKS", "GATES", "TOOL_GATES", "FAULTS", "DROPS")}
            try:
                check_data.DATA = folder
                check_data.ROOM_NAMES = ["00", "01"]
                check_data.LINKS = [("00", "N", "01")]
                check_data.GATES = []
                check_data.TOOL_GATES = self.tool_gates
                check_data.FAULTS = []
                check_data.DROPS = self.drops
                with contextlib.redirect_stdout(io.StringIO()):
                    sizes = check_data.check_sprites()
                    check_data.check_rooms(sizes)
                return [f for f in check_data.FAULTS if not f.startswith(GAME_FAULTS)]
            finally:
                for k, v in saved.items():
                    setattr(check_data, k, v)
        finally:
            shutil.rmtree(folder)


class CheckerFixtures(unittest.TestCase):

    def test_a_sound_world_passes(self):
        self.assertEqual(TwoRoomWorld(ROOM_00, ROOM_01).faults(), [])

    def test_each_broken_world_is_reported_where_it_breaks(self):
        cases = [
            ("a gap in the outer wall",
             TwoRoomWorld(with_cell(ROOM_00, 6, 0, "."), ROOM_01),
             ("room 00: at row 6, column 0 (", "leaves the room where no room lies")),
            ("openings that do not line up",
             TwoRoomWorld(with_cell(with_cell(ROOM_00, 0, 18, "X"), 0, 20, "."), ROOM_01),
             ("link 01 north of 00: openings", "do not line up")),
            ("an arrival inside a wall",
             TwoRoomWorld(ROOM_00, with_cell(ROOM_01, 11, 18, "X")),
             ("room 01: entering from the south, the hero stands at row 11, column 18",)),
            ("a cube that can be put down out of reach",
             # No wall is thin enough for the game's own throw to cross, so the
             # hero here puts the cube down six units away, over a wall.
             TwoRoomWorld(ROOM_00, with_cell(with_row(ROOM_01, 4, "X" * 37), 10, 8, "C"),
                          drops={"up": (0.0, -6.0)}),
             ("room 01: a cube put down facing", "where the hero can never touch it again")),
            ("a door the hero can stand in but leave only one way",
             TwoRoomWorld(ROOM_00, with_row(ROOM_01, 10, "X.Ba..............................DaX")),
             ("room 01: the hero at row", "the door at row 10, column 34", "cannot step out of it on both sides")),
            ("a gate that does not hold",
             TwoRoomWorld(ROOM_00, ROOM_01, tool_gates={"sword": ["01"]}),
             ("room 01: the sword should gate it, yet the hero reaches row",)),
        ]
        for what, world, expected in cases:
            with self.subTest(what):
                faults = world.faults()
                self.assertTrue(any(all(part in f for part in expected) for f in faults),
                                "%r not among %r" % (expected, faults))

    def test_a_monster_stops_against_another_one_where_that_ones_charge_ended(self):
        # A sealed channel: water, then the cell the lower monster's shaft
        # comes up into, then the button; the other monster charges from the
        # east end. Alone it runs past the button to the water; with the first
        # monster up in its cell, it stops on the button, which holds the door
        # of the closet with the chest.
        room_01 = [
            "X" * 37,
            "X" + "." * 35 + "X",
            "X." + "X" * 31 + "...X",
            "X.XW.B(" + "." * 24 + "MX...X",
            "X.XX.X" + "X" * 27 + "...X",
            "X.XX.X" + "." * 30 + "X",
            "X.XXMX" + "." * 30 + "X",
            "X.XXXX" + "." * 30 + "X",
            "XXXXXX" + "." * 30 + "X",
            "X..c.D(" + "." * 29 + "X",
            "X....X" + "." * 30 + "X",
            "X....X" + "." * 30 + "X",
            ROOM_01[12],
        ]
        unreached = "room 01: the chest at row 9, column 3 is never reached"
        self.assertNotIn(unreached, TwoRoomWorld(ROOM_00, room_01).faults())
        self.assertIn(unreached, TwoRoomWorld(ROOM_00, with_cell(room_01, 6, 4, ".")).faults())

    def test_a_sword_stroke_across_its_way_stops_a_monster_on_the_button(self):
        # A sealed channel: the monster charges at a hero in its row and runs
        # past the button to the channel's end, unless the hero, at the end
        # of the corridor beyond, strikes toward it. The button holds the door
        # of the closet with the chest; the sword lies in the hall.
        room_01 = [
            "X" * 37,
            "X" + "." * 35 + "X",
            "X..S" + "." * 32 + "X",
            "X" + "." * 35 + "X",
            "X" + "." * 10 + "X" * 24 + ".X",
            "X" + "." * 10 + "XM" + "." * 14 + "B(.X.....X",
            "X" * 35 + ".X",
            "X" + "." * 35 + "X",
            "XXXXXX" + "." * 30 + "X",
            "X..c.D(" + "." * 29 + "X",
            "X....X" + "." * 30 + "X",
            "X....X" + "." * 30 + "X",
            ROOM_01[12],
        ]
        unreached = "room 01: the chest at row 9, column 3 is never reached"
        self.assertNotIn(unreached, TwoRoomWorld(ROOM_00, room_01).faults())
        self.assertIn(unreached, TwoRoomWorld(ROOM_00, with_cell(room_01, 2, 3, ".")).faults())


if __name__ == "__main__":
    program = check_data.find_game()
    if "--game" in sys.argv[1:-1]:
        at = sys.argv.index("--game")
        program = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    if len(sys.argv) > 1:
        GAME_DATA = sys.argv.pop(1)
    check_data.PIECES = check_data.load_pieces(program)
    if not check_data.PIECES:
        sys.exit(1)
    unittest.main()
