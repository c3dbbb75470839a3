/*
 * Holds the table of pieces and the lookups over it. A room file's character leads to a row
 * through pieceOfLegend(), a record's number through pieceOfKind(), and the row's create function
 * turns an item record into a new object. The factories take position, index, id and variant from
 * the record, not from the row, so what the record remembers carries over to the object.
 * piecesText() writes the same rows out as text and needs no change when a row is added.
 */
#include "pieces.h"

#include <cstdio>

#include "Button.h"
#include "Chest.h"
#include "Cube.h"
#include "Door.h"
#include "ExitDoor.h"
#include "Grass.h"
#include "Key.h"
#include "LockedDoor.h"
#include "Monster.h"
#include "PowerUp.h"
#include "Room.h"
#include "Turret.h"

namespace {

// Uses the record's position as it stands. x_shift is not added here, so the record has to hold
// the shifted position already: for the exit door, one unit right of its cell's centre.
vt::Vector at(const ItemRecord &record) { return vt::Vector(record.x, record.y); }

// The kinds are the numbers saves hold: a row keeps its kind for good, and a
// new piece takes the next free number.
const std::vector<Piece> PIECES = {
    {'K', ITEM_KEY, "key", "key", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Key(at(r), r.index); }},
    {'l', ITEM_LOCKED_DOOR_H, "locked", "door_locked_h", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new LockedDoor(at(r), r.index, "door_locked_h"); }},
    {'L', ITEM_LOCKED_DOOR_V, "locked", "door_locked_v", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new LockedDoor(at(r), r.index, "door_locked_v"); }},
    {'T', ITEM_TURRET, "turret", "turret", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *room) -> vt::Object * { return new Turret(at(r), room); }},
    {'B', ITEM_BUTTON, "button", "button-off", vt::SOFT, ID_NEXT_CELL, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Button(at(r), r.index, r.id, r.latched); }},
    {'d', ITEM_DOOR_H, "door", "door_h", vt::HARD, ID_NEXT_CELL_TAKEN, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Door(at(r), r.index, r.id, DOOR_HORIZONTAL); }},
    {'D', ITEM_DOOR_V, "door", "door_v", vt::HARD, ID_NEXT_CELL_TAKEN, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Door(at(r), r.index, r.id, DOOR_VERTICAL); }},
    {'C', ITEM_CUBE, "cube", "cube", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Cube(at(r), r.index); }},
    {'c', ITEM_CHEST, "chest", "chest", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Chest(at(r), r.index); }},
    {'G', ITEM_POWERUP, "gun", "pu-portals", vt::HARD, ID_NONE, POWERUP_PORTAL_GUN, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new PowerUp(at(r), r.index, r.variant); }},
    {'S', ITEM_POWERUP, "sword", "pu-sword", vt::HARD, ID_NONE, POWERUP_SWORD, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new PowerUp(at(r), r.index, r.variant); }},
    {'M', ITEM_MONSTER, "monster", "monster", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *room) -> vt::Object * {
       return new Monster(at(r), vt::Vector(0, 0), r.index, room);
     }},
    {'b', ITEM_GRASS, "grass", "breakable", vt::HARD, ID_NONE, -1, 0,
     [](const ItemRecord &r, Room *) -> vt::Object * { return new Grass(at(r), r.index); }},
    // The exit door is wider than a cell: it stands between its cell and the next.
    {'E', ITEM_EXIT_DOOR, "exit", "exitdoor", vt::HARD, ID_NONE, -1, 1,
     [](const ItemRecord &r, Room *room) -> vt::Object * { return new ExitDoor(at(r), r.index, room); }},
};

const char *solidnessName(vt::Solidness solidness) {
  switch (solidness) {
    case vt::HARD: return "HARD";
    case vt::SOFT: return "SOFT";
    default: return "SPECTRAL";
  }
}

// ID_NONE takes the default branch, so a new rule needs its own case or it would be written as
// "none".
const char *idRuleName(PieceIdRule rule) {
  switch (rule) {
    case ID_NEXT_CELL: return "next";
    case ID_NEXT_CELL_TAKEN: return "next-taken";
    default: return "none";
  }
}

}  // namespace

const std::vector<Piece> &roomPieces() { return PIECES; }

// Case matters: 'd' is the horizontal door and 'D' the vertical one. The pointer leads into the
// constant table, so callers must not free it.
const Piece *pieceOfLegend(char legend) {
  for (const Piece &piece : PIECES)
    if (piece.legend == legend) return &piece;
  return nullptr;
}

// Gives the first row of the kind. ITEM_POWERUP has two rows, 'G' and 'S', so kind 9 yields the
// gun's row even for a sword; which power-up it is has to come from the record's variant.
const Piece *pieceOfKind(int kind) {
  for (const Piece &piece : PIECES)
    if (piece.kind == kind) return &piece;
  return nullptr;
}

std::string piecesText() {
  std::string text = "# legend\tkind\tname\tsprite\tsolidness\tid\tx-shift\n";
  for (const Piece &piece : PIECES) {
    char shift[32];
    // %g prints a shift of 1 as "1", where std::to_string would give "1.000000".
    std::snprintf(shift, sizeof shift, "%g", static_cast<double>(piece.x_shift));
    // The legend is made a string first, because adding a char to a literal would move a pointer
    // instead of joining text. The key's row reads K, 0, key, key, HARD, none, 0, with tabs
    // between.
    text += std::string(1, piece.legend) + "\t" + std::to_string(piece.kind) + "\t" + piece.name + "\t" + piece.sprite +
            "\t" + solidnessName(piece.solidness) + "\t" + idRuleName(piece.id_rule) + "\t" + shift + "\n";
  }
  return text;
}
