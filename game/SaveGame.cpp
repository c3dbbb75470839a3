#include "SaveGame.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "Config.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "InputRecorder.h"
#include "LogManager.h"
#include "Points.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "Wall.h"
#include "WorldManager.h"
#include "files.h"
#include "objectTypes.h"
#include "serialization.h"

namespace {

const char *const SAVE_NAME = "vantor-save.txt";
// A save holds one line for each item of the rooms, some 80 bytes each: a
// file much longer than any game writes is refused unread.
const std::size_t MOST_SAVE_BYTES = 1024 * 1024;
// The exit door's sockets, and the chests that fill them.
const int MOST_ORBS = 5;

std::string item(const std::string &key, const std::string &value) { return key + ":" + value + ","; }

// A cube put down anywhere comes back to the very same place.
std::string exactFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

bool readInt(const std::string &text, int &value) {
  if (text.empty()) return false;
  char *end = nullptr;
  errno = 0;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || parsed < -1000000 || parsed > 1000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool readFloat(const std::string &text, float &value) {
  if (text.empty()) return false;
  char *end = nullptr;
  float parsed = std::strtof(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool readBool(const std::string &text, bool &value) {
  if (text != "true" && text != "false") return false;
  value = text == "true";
  return true;
}

bool knownRoom(const std::string &name) {
  for (const std::string &room : RoomGraph::roomNames())
    if (room == name) return true;
  return false;
}

// Whatever stands in a room stands within the frame of its walls.
bool insideTheWalls(float x, float y) {
  vt::Box frame = roomFrame();
  float left = frame.getCorner().getX();
  float top = frame.getCorner().getY();
  return x >= left && x <= left + frame.getHorizontal() && y >= top && y <= top + frame.getVertical();
}

// Whether a cube (2 x 1) at (x, y) overlaps a wall cell (2 x 2) of the room:
// wall pieces and water, which are hard, not fizzlers. Only touching is not
// overlapping: a cube may lie against a wall.
bool overlapsAWall(const Room &room, float x, float y) {
  for (const WallRecord &wall : room.getWalls()) {
    if (wall.kind > WALL_WATER) continue;
    if (std::fabs(wall.x - x) < 2 - 0.01f && std::fabs(wall.y - y) < 1.5f - 0.01f) return true;
  }
  return false;
}

// The items "key:value," of one record, in order, white space dropped.
class Items {
 public:
  std::string first;

  // "" when every item is key:value and no key comes twice; else what is wrong.
  friend std::string itemsOf(const std::string &line, Items &items);

  std::string get(const std::string &key) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
  }
  // True when every key is one of keys.
  bool only(const std::vector<std::string> &keys) const { return unknownKey(keys).empty(); }
  // What to say of the first key not among keys.
  std::string unknown(const std::vector<std::string> &keys) const {
    return "unknown text '" + unknownKey(keys) + "' in the " + first + " record";
  }

 private:
  std::string unknownKey(const std::vector<std::string> &keys) const {
    for (const auto &entry : m_values)
      if (std::find(keys.begin(), keys.end(), entry.first) == keys.end()) return entry.first;
    return "";
  }
  std::map<std::string, std::string> m_values;
};

std::string itemsOf(const std::string &line, Items &items) {
  std::string text;
  for (char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) text.push_back(c);
  if (text.empty() || text.back() != ',') return "unknown text '" + text + "': a record is items key:value,";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t comma = text.find(',', start);
    std::string entry = text.substr(start, comma - start);
    std::size_t colon = entry.find(':');
    if (colon == std::string::npos || colon == 0 || entry.find(':', colon + 1) != std::string::npos)
      return "unknown text '" + entry + "': a record is items key:value,";
    std::string key = entry.substr(0, colon);
    if (!items.m_values.emplace(key, entry.substr(colon + 1)).second) return "'" + key + "' given twice";
    if (items.first.empty()) items.first = key;
    start = comma + 1;
  }
  return "";
}

const std::vector<std::string> HERO_KEYS = {"hero", "room", "pos-x", "pos-y", "keys", "orbs", "portal-gun", "sword"};
const std::vector<std::string> ITEM_KEYS = {"item", "room", "index", "kind", "present", "latched", "x", "y"};
const std::vector<std::string> SEEN_KEYS = {"seen", "room"};

}  // namespace

std::string SaveGame::path() {
  const char *from_env = std::getenv("VANTOR_LOG");
  std::string log = from_env != nullptr ? std::string(from_env) : vt::Config::getInstance().getLogFile();
  std::size_t slash = log.rfind('/');
  return slash == std::string::npos ? std::string(SAVE_NAME) : log.substr(0, slash + 1) + SAVE_NAME;
}

bool SaveGame::inUse() {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  return !recorder.isRecording() && !recorder.isReplaying();
}

int SaveGame::keepGameInProgress() {
  vt::ObjectList heroes = vt::WorldManager::getInstance().objectsOfType(HERO_TYPE);
  Hero *hero = heroes.isEmpty() ? nullptr : dynamic_cast<Hero *>(*heroes.begin());
  // No game, or a game won: nothing to continue.
  if (hero == nullptr || hero->isDead() || hero->getRoom() == nullptr) return 0;
  // The displays hold the counts; the shared copies follow them only at the
  // next step, so a key taken in the last step would be missed there.
  int keys = shared_key_count;
  int orbs = shared_orb_count;
  vt::ObjectList all = vt::WorldManager::getInstance().getAllObjects(true);
  for (const vt::Object *object : all) {
    if (const Points *display = dynamic_cast<const Points *>(object)) keys = display->getValue();
    if (const HealthDisplay *display = dynamic_cast<const HealthDisplay *>(object)) orbs = display->getValue();
  }
  std::string file = path();
  SaveGame save = of(*hero, RoomGraph::getInstance(), keys, orbs);
  std::string error;
  if (save.write(file, error) != 0) {
    // The window is gone by now: the player reads it on the terminal.
    std::fprintf(stderr, "vantor: the game could not be saved (%s); the last save is kept.\n", error.c_str());
    vt::LogManager::getInstance().writeLog(
        "SaveGame::keepGameInProgress(): Error! Cannot write the save '%s': %s. The last save is kept.", file.c_str(),
        error.c_str());
    return -1;
  }
  vt::LogManager::getInstance().writeLog("SaveGame::keepGameInProgress(): game saved in room %s to '%s'.",
                                         save.m_room.c_str(), file.c_str());
  return 0;
}

void SaveGame::remove(const std::string &file) { std::remove(file.c_str()); }

void SaveGame::setAside(const std::string &file, const std::string &why) {
  std::string aside = file + ".damaged";
  int renamed = std::rename(file.c_str(), aside.c_str());
  vt::LogManager::getInstance().writeLog("SaveGame::setAside(): Warning! The save '%s' does not read back (%s); %s.",
                                         file.c_str(), why.c_str(),
                                         renamed == 0 ? ("set aside as '" + aside + "'").c_str()
                                                      : "it cannot be renamed either");
  if (renamed != 0) remove(file);
}

SaveGame SaveGame::of(Hero &hero, const RoomGraph &graph, int keys, int orbs) {
  SaveGame save;
  save.m_room = graph.nameOf(hero.getRoom());
  // Not where the hero stands (maybe a closet whose door a monster or a
  // portal held open, neither of which is kept) but where he came in.
  vt::Vector entry = hero.getEntry();
  save.m_position = item("pos-x", vt::serialFloat(entry.getX())) + item("pos-y", vt::serialFloat(entry.getY()));
  save.m_keys = keys;
  save.m_orbs = orbs;
  save.m_portal_gun = hero.hasPortalGun();
  save.m_sword = hero.hasSword();
  for (const std::string &name : RoomGraph::roomNames()) {
    const Room *room = graph.getRoom(name);
    if (room == nullptr) continue;
    for (const ItemRecord &record : room->getItems()) save.m_items.push_back({name, record});
  }
  save.m_seen = graph.seenNames();
  return save;
}

int SaveGame::write(const std::string &file, std::string &error) const {
  std::ostringstream text;
  text << item("save", "1") << "\n";
  text << item("hero", "1") << item("room", m_room) << m_position << item("keys", vt::serialInt(m_keys))
       << item("orbs", vt::serialInt(m_orbs)) << item("portal-gun", vt::serialBool(m_portal_gun))
       << item("sword", vt::serialBool(m_sword)) << "\n";
  for (const SavedItem &saved : m_items) {
    const ItemRecord &record = saved.record;
    text << item("item", "1") << item("room", saved.room) << item("index", vt::serialInt(record.index))
         << item("kind", vt::serialInt(record.kind)) << item("present", vt::serialBool(record.present))
         << item("latched", vt::serialBool(record.latched)) << item("x", exactFloat(record.x))
         << item("y", exactFloat(record.y)) << "\n";
  }
  for (const std::string &name : m_seen) text << item("seen", "1") << item("room", name) << "\n";
  text << item("end", "1") << "\n";

  // A crash while writing never leaves a half save, and the file reaches the
  // disk before it takes the save's name, so that a power loss leaves the old
  // save or the new one.
  return vt::replaceFile(file, text.str(), error, vt::SYNC_DISK);
}

int SaveGame::read(const std::string &file, std::string &error, const std::string &room_folder) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return -1;
  }
  // Read no more than a save can hold.
  std::string text(MOST_SAVE_BYTES + 1, '\0');
  in.read(&text[0], static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > MOST_SAVE_BYTES) {
    error = "longer than " + std::to_string(MOST_SAVE_BYTES) + " bytes, more than any game saves";
    return -1;
  }

  SaveGame fresh;
  bool begun = false;
  int hero_line = 0;
  bool ended = false;
  int line_number = 0;
  // The rooms as their files have them, to check each saved record against.
  std::map<std::string, std::unique_ptr<Room>> rooms;
  std::set<std::pair<std::string, int>> saved_items;
  float hero_x = 0;
  float hero_y = 0;
  auto refuse = [&](const std::string &problem) {
    error = "line " + std::to_string(line_number) + ": " + problem;
    return -1;
  };
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line_number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (ended) return refuse("text after the end");
    Items items;
    std::string problem = itemsOf(line, items);
    if (!problem.empty()) return refuse(begun ? problem : "not a save of this game");
    if (!begun) {
      if (items.first != "save" || !items.only({"save"}) || items.get("save") != "1")
        return refuse("not a save of this game");
      begun = true;
      continue;
    }
    if (items.first == "end" && items.get("end") == "1") {
      if (!items.only({"end"})) return refuse(items.unknown({"end"}));
      ended = true;
      continue;
    }
    if (items.first == "hero" && items.get("hero") == "1") {
      if (hero_line != 0) return refuse("a second hero");
      if (!items.only(HERO_KEYS)) return refuse(items.unknown(HERO_KEYS));
      fresh.m_room = items.get("room");
      if (!knownRoom(fresh.m_room)) return refuse("no room '" + fresh.m_room + "'");
      if (!readFloat(items.get("pos-x"), hero_x) || !readFloat(items.get("pos-y"), hero_y) ||
          !readInt(items.get("keys"), fresh.m_keys) || !readInt(items.get("orbs"), fresh.m_orbs) ||
          !readBool(items.get("portal-gun"), fresh.m_portal_gun) || !readBool(items.get("sword"), fresh.m_sword))
        return refuse("the hero needs pos-x, pos-y, keys, orbs, portal-gun and sword");
      if (!insideTheWalls(hero_x, hero_y))
        return refuse("the hero at (" + exactFloat(hero_x) + ", " + exactFloat(hero_y) +
                      ") stands outside the room's walls");
      fresh.m_position = item("pos-x", vt::serialFloat(hero_x)) + item("pos-y", vt::serialFloat(hero_y));
      hero_line = line_number;
      continue;
    }
    if (items.first == "item" && items.get("item") == "1") {
      if (!items.only(ITEM_KEYS)) return refuse(items.unknown(ITEM_KEYS));
      SavedItem saved;
      saved.room = items.get("room");
      ItemRecord &record = saved.record;
      if (!knownRoom(saved.room)) return refuse("no room '" + saved.room + "'");
      if (!readInt(items.get("index"), record.index) || !readInt(items.get("kind"), record.kind) ||
          !readBool(items.get("present"), record.present) || !readBool(items.get("latched"), record.latched) ||
          !readFloat(items.get("x"), record.x) || !readFloat(items.get("y"), record.y))
        return refuse("an item needs index, kind, present, latched, x and y");
      std::unique_ptr<Room> &room = rooms[saved.room];
      if (!room) room = std::make_unique<Room>(room_folder + saved.room + ".txt");
      // The room's own record of that index must be of the same kind. A
      // save made before the room was laid out anew may name an item it no
      // longer has: that record is dropped and the item starts as the room
      // file has it, so the rest of the game still continues.
      const ItemRecord *original = nullptr;
      for (const ItemRecord &candidate : room->getItems())
        if (candidate.index == record.index) original = &candidate;
      if (original == nullptr || original->kind != record.kind) {
        vt::LogManager::getInstance().writeLog(
            "SaveGame::read(): Warning! line %d: room %s has no item %d of kind %d now; that record is dropped.",
            line_number, saved.room.c_str(), record.index, record.kind);
        continue;
      }
      if (!saved_items.insert({saved.room, record.index}).second)
        return refuse("a second record of item " + std::to_string(record.index) + " of room " + saved.room);
      // Only cubes move: every other item stands where its room has it.
      if (record.kind == ITEM_CUBE) {
        if (!insideTheWalls(record.x, record.y))
          return refuse("the cube at (" + exactFloat(record.x) + ", " + exactFloat(record.y) +
                        ") lies outside the walls of room " + saved.room);
        // Put down in a room as it was once laid out, a cube may now lie in
        // a wall or in water, where the hero could never take it again: it
        // goes back to where the room file has it.
        if (overlapsAWall(*room, record.x, record.y)) {
          vt::LogManager::getInstance().writeLog(
              "SaveGame::read(): Warning! line %d: the cube at (%g, %g) lies in a wall of room %s now; it goes back "
              "to its place.",
              line_number, static_cast<double>(record.x), static_cast<double>(record.y), saved.room.c_str());
          record.x = original->x;
          record.y = original->y;
        }
      } else {
        record.x = original->x;
        record.y = original->y;
      }
      fresh.m_items.push_back(saved);
      continue;
    }
    if (items.first == "seen" && items.get("seen") == "1") {
      if (!items.only(SEEN_KEYS)) return refuse(items.unknown(SEEN_KEYS));
      std::string name = items.get("room");
      if (!knownRoom(name)) return refuse("no room '" + name + "'");
      if (std::find(fresh.m_seen.begin(), fresh.m_seen.end(), name) != fresh.m_seen.end())
        return refuse("room " + name + " seen twice");
      fresh.m_seen.push_back(name);
      continue;
    }
    return refuse("unknown record");
  }
  line_number++;
  if (!begun) return refuse("empty");
  if (hero_line == 0) return refuse("no hero");
  if (!ended) return refuse("cut short: no end");

  // The counts a real game reaches: an orb from every chest opened, a key
  // from every key taken, less one for every locked door opened.
  line_number = hero_line;
  int chests_opened = 0;
  int keys_taken = 0;
  int doors_opened = 0;
  for (const SavedItem &saved : fresh.m_items) {
    if (saved.record.present) continue;
    int kind = saved.record.kind;
    if (kind == ITEM_CHEST) chests_opened++;
    if (kind == ITEM_KEY) keys_taken++;
    if (kind == ITEM_LOCKED_DOOR_H || kind == ITEM_LOCKED_DOOR_V) doors_opened++;
  }
  if (fresh.m_orbs < 0 || fresh.m_orbs > MOST_ORBS)
    return refuse("orbs " + std::to_string(fresh.m_orbs) + ": a game holds 0 to " + std::to_string(MOST_ORBS));
  if (fresh.m_orbs != chests_opened)
    return refuse("orbs " + std::to_string(fresh.m_orbs) + ", but " + std::to_string(chests_opened) +
                  " chests opened");
  if (fresh.m_keys < 0 || fresh.m_keys > keys_taken - doors_opened)
    return refuse("keys " + std::to_string(fresh.m_keys) + ", but the rooms gave at most " +
                  std::to_string(keys_taken - doors_opened < 0 ? 0 : keys_taken - doors_opened) + " (" +
                  std::to_string(keys_taken) + " taken, " + std::to_string(doors_opened) +
                  " locked doors opened)");
  *this = fresh;
  return 0;
}

Room *SaveGame::restoreRooms(RoomGraph &graph) const {
  for (const SavedItem &saved : m_items) {
    Room *room = graph.getRoom(saved.room);
    if (room != nullptr) room->restoreItemRecord(saved.record);
  }
  for (const std::string &name : m_seen) graph.markSeen(name);
  return graph.getRoom(m_room);
}

void SaveGame::restoreHero(Hero &hero) const {
  hero.deserialize(m_position);
  hero.setEntry(hero.getPosition());
  hero.setPowerUps(m_portal_gun, m_sword);
}
