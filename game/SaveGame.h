#pragma once

#include <string>
#include <vector>

#include "ItemRecord.h"

class Hero;
class Room;
class RoomGraph;

// A game left before it was won, kept in a file beside the log so that the
// title can offer to continue it. Rooms are named and items found by their
// index and kind, so a save fits whatever rooms the game ships as long as
// the rooms it names still hold those items; one that does not fit, or does
// not read back cleanly, is set aside and never half applied. The file is
// text, one record a line, in the engine's attribute form:
//
//   save:1,
//   hero:1,room:03,pos-x:40,pos-y:13,keys:1,orbs:2,portal-gun:true,sword:false,
//   item:1,room:03,index:4,kind:7,present:true,latched:false,x:12.5,y:6,
//   seen:1,room:03,
//   end:1,
//
// (a save without seen lines, as older games wrote them, shows on the map
// only the rooms seen after continuing it).
class SaveGame {
 public:
  // "vantor-save.txt" in the log file's folder.
  static std::string path();
  // False while the run is recorded or replayed: such a run must start from
  // the title as its recording did, and must not replace the player's save.
  static bool inUse();

  // Saves the game in progress, if there is one (a hero that has not won),
  // to path(). 0 when saved or nothing to save; -1 when it cannot be written.
  static int keepGameInProgress();
  // Removes the save at file; nothing when there is none.
  static void remove(const std::string &file);
  // Renames a save that does not read back to "<file>.damaged" and logs why.
  static void setAside(const std::string &file, const std::string &why);

  // The state of a game: the hero's room, entry place and power-ups, the key
  // and orb counts, every room's item records and the rooms seen.
  static SaveGame of(Hero &hero, const RoomGraph &graph, int keys, int orbs);
  // Writes through a temporary file, synced to the disk and renamed into
  // place. 0; or -1 with error saying what failed and why, the old save (if
  // any) left as it was.
  int write(const std::string &file, std::string &error) const;
  // Reads file and checks it against the room files under room_folder:
  // every record whole, with no text it does not know; rooms and items that
  // exist, each item once; the hero and cubes within the walls; orbs as many
  // as the chests opened (0 to 5), keys no more than taken and not yet
  // spent on locked doors. Items other than cubes come back where their
  // room has them. 0; or -1 with error naming the line, this save unchanged.
  int read(const std::string &file, std::string &error, const std::string &room_folder = "rooms/");

  // Gives the records and the rooms seen to a freshly built graph; the hero's
  // room.
  Room *restoreRooms(RoomGraph &graph) const;
  // Places the hero and gives it its power-ups.
  void restoreHero(Hero &hero) const;
  int getKeys() const { return m_keys; }
  int getOrbs() const { return m_orbs; }
  std::string getRoomName() const { return m_room; }

 private:
  struct SavedItem {
    std::string room;
    ItemRecord record;
  };

  std::string m_room;
  std::string m_position;  // where the hero came into the room, as attribute items
  int m_keys = 0;
  int m_orbs = 0;
  bool m_portal_gun = false;
  bool m_sword = false;
  std::vector<SavedItem> m_items;
  std::vector<std::string> m_seen;
};
