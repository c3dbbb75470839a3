#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Box.h"
#include "ItemRecord.h"
#include "Object.h"
#include "ObjectList.h"
#include "Vector.h"
#include "WallRecord.h"

// The kinds of item the game's code names. Every kind, these and any other,
// is a row of the table of pieces (pieces.h), which gives its number.
enum ItemKind {
  ITEM_KEY = 0,
  ITEM_LOCKED_DOOR_H = 1,
  ITEM_LOCKED_DOOR_V = 2,
  ITEM_TURRET = 3,
  ITEM_BUTTON = 4,
  ITEM_DOOR_H = 5,
  ITEM_DOOR_V = 6,
  ITEM_CUBE = 7,
  ITEM_CHEST = 8,
  ITEM_POWERUP = 9,
  ITEM_MONSTER = 10,
  ITEM_GRASS = 11,
  ITEM_EXIT_DOOR = 12,
};

const int ROOM_ROWS = 13;
const int ROOM_COLUMNS = 37;

// The sides of a room, in the order a crossing is looked for.
enum RoomSide { NO_SIDE = -1, NORTH_SIDE = 0, SOUTH_SIDE = 1, WEST_SIDE = 2, EAST_SIDE = 3 };

// The world position of a room cell.
vt::Vector roomCell(int row, int column);
// The outer edges of a room's ring of walls: the pieces of the first and last
// rows and columns reach one unit beyond their cells' centres. Whatever stands
// in the room keeps its box within this frame; a hero whose box would cross an
// edge leaves the room on that side. It is the same for every room and does not
// depend on the window's size.
vt::Box roomFrame();
// Makes the world the rooms' area: as wide as the window, as high as the
// rooms' frame reaches; the window's rows below it belong to the HUD.
void fitWorldToRooms();
// The first side (north, south, west, east) whose edge the box reaches past,
// or NO_SIDE when the box lies within the frame (touching an edge is within).
RoomSide sideCrossed(vt::Box box);
// Where the hero stands in the next room after leaving through `side` from
// `from`: it keeps the coordinate along the side and stands just inside the
// opposite side's opening.
vt::Vector arrivalThrough(RoomSide side, vt::Vector from);

// One room of the world: the records read from its file, its neighbours and,
// while it is loaded, the objects created from the records.
class Room {
 public:
  // Reads the file at once; a missing file gives an empty room.
  explicit Room(std::string file_name);
  // What of the room is still in play goes out of play with it (see Room.cpp).
  ~Room();
  Room(const Room &) = delete;
  Room &operator=(const Room &) = delete;

  // Creates the room's objects from its records.
  void load();
  // Updates the records for a used-up object and deletes it (buttons stay).
  void forget(vt::Object *object);

  const std::vector<WallRecord> &getWalls() const;
  const std::vector<ItemRecord> &getItems() const;
  std::string getFileName() const;
  // Remembers where a cube was put down.
  void moveItemRecord(int index, vt::Vector position);
  // Takes over the present flag, latch and position of a saved record. -1
  // (nothing changed) when this room has no record of that index and kind.
  int restoreItemRecord(const ItemRecord &saved);

  Room *getWest() const;
  Room *getEast() const;
  Room *getNorth() const;
  Room *getSouth() const;
  // The neighbour on a side; null for NO_SIDE or a side that leads nowhere.
  Room *getNeighbour(RoomSide side) const;
  void setWest(Room *room);
  void setEast(Room *room);
  void setNorth(Room *room);
  void setSouth(Room *room);

  vt::ObjectList getObjects() const;
  void addObject(vt::Object *object);
  void removeObject(vt::Object *object);
  void clearObjects();

 private:
  void read();
  vt::Object *create(const ItemRecord &record);

  std::vector<WallRecord> m_walls;
  std::vector<ItemRecord> m_items;
  std::string m_file_name;
  Room *m_west;
  Room *m_east;
  Room *m_north;
  Room *m_south;
  vt::ObjectList m_objects;
};
