#pragma once

#include <string>
#include <vector>

#include "ItemRecord.h"
#include "Object.h"

class Room;

// How a piece takes the id that pairs buttons with doors. The id is the next
// cell's character counted down from 'a': 'a' is 0, 'b' -1, '`' 1; the very
// last cell of a room has none and reads as NUL, an id no letter gives.
enum PieceIdRule {
  ID_NONE,
  // The next cell is read as a cell of its own as well (buttons).
  ID_NEXT_CELL,
  // The piece takes the next cell: it stands on it, and its character is no
  // cell of its own (doors). An id that is a digit's code ('0' to '9', which
  // the characters '1' down to '(' give) leaves the piece on its own cell.
  ID_NEXT_CELL_TAKEN,
};

// One piece a room file can hold: one row of the game's table of pieces. A new
// piece is its class and a row here; the room reader, the room loader, the
// saves and the data checker all take it from the table.
struct Piece {
  // Its character in a room file.
  char legend;
  // Its number in a room's records and in saves: once given, it never changes.
  int kind;
  // What the data checker calls it; pieces with the same name act alike there.
  const char *name;
  // The sprite and solidness it starts with (its class sets them; a test holds
  // the two to the same).
  const char *sprite;
  vt::Solidness solidness;
  PieceIdRule id_rule;
  // Handed to the factory in the record: which power-up; -1 for the others.
  int variant;
  // How far right of its cell's centre it stands, in world units.
  float x_shift;
  // Makes the piece's object for a record of the room.
  vt::Object *(*create)(const ItemRecord &record, Room *room);
};

// Every piece, in the order of their kinds.
const std::vector<Piece> &roomPieces();
// The piece of a room file's character, or null.
const Piece *pieceOfLegend(char legend);
// The piece of a kind, or null.
const Piece *pieceOfKind(int kind);
// The table for the data checker (tools/datacheck), one piece a line: legend,
// kind, name, sprite, solidness, id rule and x shift, separated by tabs,
// after a line naming the columns.
std::string piecesText();
