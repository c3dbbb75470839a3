/*
 * Builds the rooms of a game from two constant tables, one of names and one of links, and records
 * which rooms have been seen. build() fills m_names and m_rooms side by side, so a room and its
 * name share an index, and nameOf() and getRoom() search one to answer from the other. Linking
 * waits until every room exists, because each link writes to both of its rooms. Seen rooms are
 * held by name and checked against the current graph when added.
 */
#include "RoomGraph.h"

#include "Room.h"

#include <iterator>

namespace {

const char *const ROOM_NAMES[] = {"00", "01", "02", "03", "04", "05",   "06", "07", "08", "09", "10", "11",
                                  "12", "13", "14", "15.2", "15", "16", "17", "18", "19", "20", "21", "22"};

enum Side { NORTH, SOUTH, EAST, WEST };

// `to` lies on the given side of `from`: {"00", "01", NORTH} puts 01 north of 00 and, through
// connect(), 00 south of 01. Both names must stand in ROOM_NAMES, since connect() dereferences
// both rooms.
struct Link {
  const char *from;
  const char *to;
  Side side;
};

// Each link is also set the other way round.
const Link LINKS[] = {
    {"00", "01", NORTH}, {"01", "02", NORTH}, {"02", "03", EAST},   {"03", "04", EAST},  {"04", "05", EAST},
    {"03", "06", NORTH}, {"06", "07", EAST},  {"01", "08", EAST},   {"08", "09", EAST},  {"09", "10", NORTH},
    {"09", "11", EAST},  {"11", "12", SOUTH}, {"12", "13", WEST},   {"08", "14", SOUTH}, {"14", "15.2", WEST},
    {"01", "15", WEST},  {"15", "16", WEST},  {"16", "17", NORTH},  {"17", "18", EAST},  {"18", "19", SOUTH},
    {"15", "20", SOUTH}, {"20", "21", WEST},  {"20", "22", EAST},
};

void connect(Room *from, Room *to, Side side) {
  switch (side) {
    case NORTH:
      from->setNorth(to);
      to->setSouth(from);
      break;
    case SOUTH:
      from->setSouth(to);
      to->setNorth(from);
      break;
    case EAST:
      from->setEast(to);
      to->setWest(from);
      break;
    case WEST:
      from->setWest(to);
      to->setEast(from);
      break;
  }
}

}  // namespace

RoomGraph &RoomGraph::getInstance() {
  static RoomGraph graph;
  return graph;
}

Room *RoomGraph::build(const std::string &folder) {
  // Room pointers held from the previous graph are invalid from here on.
  clear();
  for (const char *name : ROOM_NAMES) {
    m_names.push_back(name);
    m_rooms.push_back(std::make_unique<Room>(folder + name + ".txt"));
  }
  for (const Link &link : LINKS) connect(getRoom(link.from), getRoom(link.to), link.side);
  return getRoom("00");
}

std::string RoomGraph::nameOf(const Room *room) const {
  for (std::size_t i = 0; i < m_rooms.size(); i++)
    if (m_rooms[i].get() == room) return m_names[i];
  return "";
}

const std::vector<std::string> &RoomGraph::roomNames() {
  static const std::vector<std::string> names(std::begin(ROOM_NAMES), std::end(ROOM_NAMES));
  return names;
}

Room *RoomGraph::getRoom(const std::string &name) const {
  for (std::size_t i = 0; i < m_names.size(); i++)
    if (m_names[i] == name) return m_rooms[i].get();
  return nullptr;
}

void RoomGraph::clear() {
  m_rooms.clear();
  m_names.clear();
  m_seen.clear();
}

void RoomGraph::markSeen(const Room *room) { markSeen(nameOf(room)); }

void RoomGraph::markSeen(const std::string &name) {
  if (getRoom(name) != nullptr) m_seen.insert(name);
}

bool RoomGraph::isSeen(const std::string &name) const { return m_seen.count(name) != 0; }

std::vector<std::string> RoomGraph::seenNames() const {
  std::vector<std::string> names;
  // Walks the build order rather than m_seen, whose sorting would put "15" before "15.2"; the
  // build has them the other way round.
  for (const std::string &name : roomNames())
    if (isSeen(name)) names.push_back(name);
  return names;
}
