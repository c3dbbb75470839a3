#include "Room.h"

#include <cmath>
#include <fstream>
#include <set>
#include <unordered_map>

#include "Button.h"
#include "EventButton.h"
#include "Item.h"
#include "LogManager.h"
#include "Wall.h"
#include "WorldManager.h"
#include "broadcast.h"
#include "objectTypes.h"
#include "pieces.h"

namespace {

const int CELLS = ROOM_ROWS * ROOM_COLUMNS;

bool isWallPiece(const std::string &run, int i) { return i >= 0 && i < CELLS && (run[i] == 'P' || run[i] == 'X'); }

// Whether the wall piece at i lies in a two-by-two square of wall pieces.
bool inWallBlock(const std::string &run, int i) {
  int row = i / ROOM_COLUMNS;
  int column = i % ROOM_COLUMNS;
  for (int top = row - 1; top <= row; top++)
    for (int left = column - 1; left <= column; left++) {
      if (top < 0 || left < 0 || top + 1 >= ROOM_ROWS || left + 1 >= ROOM_COLUMNS) continue;
      int corner = top * ROOM_COLUMNS + left;
      if (isWallPiece(run, corner) && isWallPiece(run, corner + 1) && isWallPiece(run, corner + ROOM_COLUMNS) &&
          isWallPiece(run, corner + ROOM_COLUMNS + 1))
        return true;
    }
  return false;
}

int orientation(const std::string &run, int i) {
  if (isWallPiece(run, i - ROOM_COLUMNS) && isWallPiece(run, i + ROOM_COLUMNS)) return WALL_VERTICAL;
  if (isWallPiece(run, i - 1) && isWallPiece(run, i + 1)) return WALL_HORIZONTAL;
  return WALL_OTHER;
}

float cellX(int column) { return static_cast<float>(2.0 * column + 4); }
float cellY(int row) { return static_cast<float>(1.95 * row + 1); }

// A wall piece fills its cell: it reaches this far from the cell's centre.
const float WALL_REACH = 1;
// Where a hero coming through the top or the bottom wall stands: a little
// inside the opening, clear of the wall pieces on either side of it.
const float ARRIVAL_FROM_NORTH_Y = 2;
const float ARRIVAL_FROM_SOUTH_Y = 22;

}  // namespace

vt::Vector roomCell(int row, int column) { return vt::Vector(cellX(column), cellY(row)); }

vt::Box roomFrame() {
  float left = cellX(0) - WALL_REACH;
  float top = cellY(0) - WALL_REACH;
  float right = cellX(ROOM_COLUMNS - 1) + WALL_REACH;
  float bottom = cellY(ROOM_ROWS - 1) + WALL_REACH;
  return vt::Box(vt::Vector(left, top), right - left, bottom - top);
}

void fitWorldToRooms() {
  vt::Box frame = roomFrame();
  float rooms_bottom = std::ceil(frame.getCorner().getY() + frame.getVertical());
  vt::WorldManager &world = vt::WorldManager::getInstance();
  world.setBoundary(vt::Box(vt::Vector(0, 0), world.getBoundary().getHorizontal(), rooms_bottom));
}

RoomSide sideCrossed(vt::Box box) {
  vt::Box frame = roomFrame();
  float left = frame.getCorner().getX();
  float top = frame.getCorner().getY();
  float right = left + frame.getHorizontal();
  float bottom = top + frame.getVertical();
  if (box.getCorner().getY() < top) return NORTH_SIDE;
  if (box.getCorner().getY() + box.getVertical() > bottom) return SOUTH_SIDE;
  if (box.getCorner().getX() < left) return WEST_SIDE;
  if (box.getCorner().getX() + box.getHorizontal() > right) return EAST_SIDE;
  return NO_SIDE;
}

vt::Vector arrivalThrough(RoomSide side, vt::Vector from) {
  switch (side) {
    // Leaving north, the hero comes up through the next room's bottom wall.
    case NORTH_SIDE: return vt::Vector(from.getX(), ARRIVAL_FROM_SOUTH_Y);
    case SOUTH_SIDE: return vt::Vector(from.getX(), ARRIVAL_FROM_NORTH_Y);
    // Sideways it stands in the opening's own cell of the last or first column.
    case WEST_SIDE: return vt::Vector(cellX(ROOM_COLUMNS - 1), from.getY());
    case EAST_SIDE: return vt::Vector(cellX(0), from.getY());
    default: return from;
  }
}

namespace {

// Every room that exists: an object leaving the world leaves their lists too,
// so a room never names a deleted object (nor a new one at its address).
// Never destroyed: the graph's rooms are destroyed at exit, in no known
// order relative to a set made at the first room.
std::set<Room *> &liveRooms() {
  static std::set<Room *> *rooms = new std::set<Room *>();
  return *rooms;
}

// How many places in the rooms' lists each object holds, all rooms together:
// most objects leaving the world (those of a room left behind) are in none.
std::unordered_map<const vt::Object *, int> &roomHoldings() {
  static auto *holdings = new std::unordered_map<const vt::Object *, int>();
  return *holdings;
}

// One place fewer for object in the rooms' lists.
void letGo(const vt::Object *object) {
  auto holding = roomHoldings().find(object);
  if (holding != roomHoldings().end() && --holding->second <= 0) roomHoldings().erase(holding);
}

void objectDeparting(vt::Object *object) {
  if (roomHoldings().count(object) == 0) return;
  for (Room *room : liveRooms()) room->removeObject(object);
}

[[maybe_unused]] const bool g_departures_heard = (vt::WorldManager::addDepartureListener(objectDeparting), true);

}  // namespace

Room::Room(std::string file_name)
    : m_file_name(file_name), m_west(nullptr), m_east(nullptr), m_north(nullptr), m_south(nullptr) {
  liveRooms().insert(this);
  vt::LogManager::getInstance().writeLog("READING ROOM FILE");
  read();
}

Room::~Room() {
  liveRooms().erase(this);
  for (vt::Object *object : m_objects) letGo(object);
  vt::WorldManager &world = vt::WorldManager::getInstance();
  if (!world.isStarted()) return;
  // An object made in the very frame a game was cleared (an arrow a turret
  // shot, or one sent out of a portal) outlives the clearing and still points
  // at this room. It leaves play now, before it could move, collide or shoot
  // into a room that no longer exists, and goes at the end of the next update.
  for (vt::Object *object : m_objects) {
    object->setActive(false);
    object->setVisible(false);
    world.markForDelete(object);
  }
}

void Room::read() {
  // All 13 rows as one run of cells; short or missing rows stay empty.
  std::string run(CELLS, ' ');
  std::ifstream file(m_file_name, std::ios::binary);
  std::string line;
  for (int row = 0; row < ROOM_ROWS && file.is_open() && std::getline(file, line); row++)
    for (int column = 0; column < ROOM_COLUMNS && column < static_cast<int>(line.size()); column++)
      run[row * ROOM_COLUMNS + column] = line[column];

  int item_count = 0;
  for (int i = 0; i < CELLS; i++) {
    int row = i / ROOM_COLUMNS;
    int column = i % ROOM_COLUMNS;
    char cell = run[i];
    // Button and door ids come from the next character in the run, counted
    // down from 'a': 'a' is 0, 'b' -1, '`' 1. The very last cell has none: it
    // reads as a NUL, an id no letter gives.
    int id = 'a' - (i + 1 < CELLS ? static_cast<unsigned char>(run[i + 1]) : 0);
    WallRecord wall{0, cellX(column), cellY(row), false};
    switch (cell) {
      case 'P':
      case 'X':
        wall.kind = orientation(run, i);
        wall.portalable = cell == 'P';
        wall.in_block = inWallBlock(run, i);
        m_walls.push_back(wall);
        continue;
      case 'W':
        wall.kind = WALL_WATER;
        m_walls.push_back(wall);
        continue;
      case 'F':
        wall.kind = WALL_FIZZLER;
        m_walls.push_back(wall);
        continue;
      case 'f':
        wall.kind = WALL_FIZZLER_V;
        m_walls.push_back(wall);
        continue;
      default: break;
    }

    const Piece *piece = pieceOfLegend(cell);
    if (piece == nullptr) continue;
    ItemRecord item;
    item.kind = piece->kind;
    item.variant = piece->variant;
    item.x = cellX(column) + piece->x_shift;
    item.y = cellY(row);
    if (piece->id_rule != ID_NONE) item.id = id;
    if (piece->id_rule == ID_NEXT_CELL_TAKEN && !(id >= '0' && id <= '9') && column + 1 < ROOM_COLUMNS) {
      item.x = cellX(column + 1) + piece->x_shift;
      i++;
    }
    item.index = item_count++;
    m_items.push_back(item);
  }
}

void Room::load() {
  for (const WallRecord &record : m_walls) {
    Wall *wall = new Wall(record.portalable);
    wall->setType(WALL_TYPE);
    wall->setPosition(vt::Vector(record.x, record.y));
    wall->setSolidness(vt::HARD);
    wall->setInBlock(record.in_block);
    wall->setKind(record.kind);
    addObject(wall);
  }
  vt::LogManager &log = vt::LogManager::getInstance();
  for (const ItemRecord &record : m_items) {
    log.writeLog("should load: %d", record.present ? 1 : 0);
    if (!record.present) continue;
    vt::Object *object = create(record);
    if (object != nullptr) addObject(object);
  }
  // Every door hears its buttons' starting state once all objects exist.
  vt::ObjectList loaded = m_objects;
  for (vt::Object *object : loaded)
    if (object->getType() == BUTTON_TYPE) broadcast(EventButton(static_cast<Button *>(object)->getId(), BUTTON_RELEASED));
}

vt::Object *Room::create(const ItemRecord &record) {
  const Piece *piece = pieceOfKind(record.kind);
  return piece != nullptr ? piece->create(record, this) : nullptr;
}

int Room::restoreItemRecord(const ItemRecord &saved) {
  for (ItemRecord &record : m_items) {
    if (record.index != saved.index) continue;
    if (record.kind != saved.kind) return -1;
    record.present = saved.present;
    record.latched = saved.latched;
    record.x = saved.x;
    record.y = saved.y;
    return 0;
  }
  return -1;
}

void Room::forget(vt::Object *object) {
  vt::LogManager &log = vt::LogManager::getInstance();
  const Item *item = dynamic_cast<const Item *>(object);
  int index = item != nullptr ? item->getIndex() : -1;
  for (ItemRecord &record : m_items) {
    if (record.index != index) continue;
    if (record.kind == ITEM_BUTTON) {
      record.latched = true;
    } else {
      log.writeLog("found ic %d, marking for unload", index);
      record.present = false;
      log.writeLog("ic marked %d", record.present ? 1 : 0);
    }
    break;
  }
  if (object->getType() == BUTTON_TYPE) return;
  log.writeLog("item id: %d", index);
  vt::WorldManager::getInstance().markForDelete(object);
  removeObject(object);
}

void Room::moveItemRecord(int index, vt::Vector position) {
  for (ItemRecord &record : m_items) {
    if (record.index != index) continue;
    record.x = position.getX();
    record.y = position.getY();
    return;
  }
}

const std::vector<WallRecord> &Room::getWalls() const { return m_walls; }
const std::vector<ItemRecord> &Room::getItems() const { return m_items; }
std::string Room::getFileName() const { return m_file_name; }

Room *Room::getWest() const { return m_west; }
Room *Room::getEast() const { return m_east; }
Room *Room::getNorth() const { return m_north; }
Room *Room::getSouth() const { return m_south; }
Room *Room::getNeighbour(RoomSide side) const {
  switch (side) {
    case NORTH_SIDE: return m_north;
    case SOUTH_SIDE: return m_south;
    case WEST_SIDE: return m_west;
    case EAST_SIDE: return m_east;
    default: return nullptr;
  }
}
void Room::setWest(Room *room) { m_west = room; }
void Room::setEast(Room *room) { m_east = room; }
void Room::setNorth(Room *room) { m_north = room; }
void Room::setSouth(Room *room) { m_south = room; }

vt::ObjectList Room::getObjects() const { return m_objects; }
void Room::addObject(vt::Object *object) {
  if (m_objects.insert(object) == 0) roomHoldings()[object]++;
}

void Room::removeObject(vt::Object *object) {
  if (roomHoldings().count(object) != 0 && m_objects.remove(object) == 0) letGo(object);
}

void Room::clearObjects() {
  for (vt::Object *object : m_objects) letGo(object);
  m_objects.clear();
}
