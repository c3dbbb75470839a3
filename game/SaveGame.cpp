#include "SaveGame.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Config.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "InputRecorder.h"
#include "LogManager.h"
#include "Points.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SharedCounts.h"
#include "WorldManager.h"
#include "match.h"
#include "serialization.h"

namespace {

const char *const SAVE_NAME = "vantor-save.txt";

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
  vt::ObjectList heroes = vt::WorldManager::getInstance().objectsOfType("Hero");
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
  if (save.write(file) != 0) {
    vt::LogManager::getInstance().writeLog("SaveGame::keepGameInProgress(): Error! Cannot write the save '%s'.",
                                           file.c_str());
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
  save.m_position = hero.serialize("POSITION,");
  save.m_keys = keys;
  save.m_orbs = orbs;
  save.m_portal_gun = hero.hasPortalGun();
  save.m_sword = hero.hasSword();
  for (const std::string &name : RoomGraph::roomNames()) {
    const Room *room = graph.getRoom(name);
    if (room == nullptr) continue;
    for (const ItemRecord &record : room->getItems()) save.m_items.push_back({name, record});
  }
  return save;
}

int SaveGame::write(const std::string &file) const {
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
  text << item("end", "1") << "\n";

  // A crash while writing leaves the temporary file, never a half save.
  std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << text.str();
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return -1;
    }
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::remove(temporary.c_str());
    return -1;
  }
  return 0;
}

int SaveGame::read(const std::string &file, std::string &error, const std::string &room_folder) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot be opened";
    return -1;
  }
  SaveGame fresh;
  bool begun = false;
  bool hero_seen = false;
  bool ended = false;
  int line_number = 0;
  std::string line;
  // The rooms as their files have them, to check each saved record against.
  std::map<std::string, std::unique_ptr<Room>> rooms;
  auto refuse = [&](const std::string &problem) {
    error = "line " + std::to_string(line_number) + ": " + problem;
    return -1;
  };
  while (std::getline(in, line)) {
    line_number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (ended) return refuse("text after the end");
    if (!begun) {
      if (vt::match(line, "save") != "1") return refuse("not a save of this game");
      begun = true;
      continue;
    }
    if (vt::match(line, "end") == "1") {
      ended = true;
      continue;
    }
    if (vt::match("", "hero") == "1") {
      float x = 0;
      float y = 0;
      fresh.m_room = vt::match("", "room");
      if (hero_seen) return refuse("a second hero");
      if (!knownRoom(fresh.m_room)) return refuse("no room '" + fresh.m_room + "'");
      if (!readFloat(vt::match("", "pos-x"), x) || !readFloat(vt::match("", "pos-y"), y) ||
          !readInt(vt::match("", "keys"), fresh.m_keys) || !readInt(vt::match("", "orbs"), fresh.m_orbs) ||
          !readBool(vt::match("", "portal-gun"), fresh.m_portal_gun) || !readBool(vt::match("", "sword"), fresh.m_sword) ||
          fresh.m_keys < 0 || fresh.m_orbs < 0)
        return refuse("the hero needs pos-x, pos-y, keys, orbs, portal-gun and sword");
      fresh.m_position = item("pos-x", vt::serialFloat(x)) + item("pos-y", vt::serialFloat(y));
      hero_seen = true;
      continue;
    }
    if (vt::match("", "item") == "1") {
      SavedItem saved;
      saved.room = vt::match("", "room");
      ItemRecord &record = saved.record;
      if (!knownRoom(saved.room)) return refuse("no room '" + saved.room + "'");
      if (!readInt(vt::match("", "index"), record.index) || !readInt(vt::match("", "kind"), record.kind) ||
          !readBool(vt::match("", "present"), record.present) || !readBool(vt::match("", "latched"), record.latched) ||
          !readFloat(vt::match("", "x"), record.x) || !readFloat(vt::match("", "y"), record.y))
        return refuse("an item needs index, kind, present, latched, x and y");
      std::unique_ptr<Room> &room = rooms[saved.room];
      if (!room) room = std::make_unique<Room>(room_folder + saved.room + ".txt");
      // The room's own record of that index must be of the same kind.
      bool fits = false;
      for (const ItemRecord &original : room->getItems())
        if (original.index == record.index) fits = original.kind == record.kind;
      if (!fits) return refuse("room " + saved.room + " has no item " + std::to_string(record.index) + " of kind " +
                               std::to_string(record.kind));
      fresh.m_items.push_back(saved);
      continue;
    }
    return refuse("unknown record");
  }
  line_number++;
  if (!begun) return refuse("empty");
  if (!hero_seen) return refuse("no hero");
  if (!ended) return refuse("cut short: no end");
  *this = fresh;
  return 0;
}

Room *SaveGame::restoreRooms(RoomGraph &graph) const {
  for (const SavedItem &saved : m_items) {
    Room *room = graph.getRoom(saved.room);
    if (room != nullptr) room->restoreItemRecord(saved.record);
  }
  return graph.getRoom(m_room);
}

void SaveGame::restoreHero(Hero &hero) const {
  hero.deserialize(m_position);
  hero.setPowerUps(m_portal_gun, m_sword);
}
