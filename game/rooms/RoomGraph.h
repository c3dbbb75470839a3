#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class Room;

// The 24 rooms of one game, read from their files and linked both ways.
// Building a new graph frees the rooms of the previous game.
class RoomGraph {
 public:
  static RoomGraph &getInstance();

  // Reads every room file under folder and links the rooms; returns room 00.
  Room *build(const std::string &folder = "rooms/");
  // The room read from "<folder><name>.txt", or null.
  Room *getRoom(const std::string &name) const;
  // The name of a room of this graph ("00", "15.2"), or "" for any other.
  std::string nameOf(const Room *room) const;
  // The names of the rooms of a game, in the order they are built.
  static const std::vector<std::string> &roomNames();
  void clear();

  // The rooms the hero has been in this game, for the map; a new graph has
  // seen none. Rooms of no graph are ignored.
  void markSeen(const Room *room);
  void markSeen(const std::string &name);
  bool isSeen(const std::string &name) const;
  // The rooms seen, in the order of roomNames().
  std::vector<std::string> seenNames() const;

 private:
  RoomGraph() = default;
  std::vector<std::string> m_names;
  std::vector<std::unique_ptr<Room>> m_rooms;
  std::set<std::string> m_seen;
};
