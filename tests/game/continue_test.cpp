// A continued game puts the hero where he came into the room, never where he
// stood: portals and monsters are not kept, so a closet, an island or a
// doorway he reached with their help would shut him in. Proved for a save
// made at every place the hero can reach in every room, and, for every way
// into every room, by a real save, a continue and a walk back out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameStart.h"
#include "Grass.h"
#include "Hero.h"
#include "Monster.h"
#include "ObjectListIterator.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SaveGame.h"
#include "WorldManager.h"
#include "shell_support.h"

namespace {

// A way into a room: the side, and where the hero stands having come in.
struct Entry {
  RoomSide side;
  vt::Vector place;
};

bool wallAt(const Room *room, int row, int column) {
  vt::Vector cell = roomCell(row, column);
  for (const WallRecord &wall : room->getWalls())
    if (std::fabs(wall.x - cell.getX()) < 0.01f && std::fabs(wall.y - cell.getY()) < 0.01f) return true;
  return false;
}

// Every way into the room through the openings of its outer wall. The hero
// keeps the coordinate along the side: here the middle of the opening, which
// for a side opening is its row's y on the half-row grid.
std::vector<Entry> entries(const Room *room) {
  std::vector<Entry> found;
  for (RoomSide side : {NORTH_SIDE, SOUTH_SIDE, WEST_SIDE, EAST_SIDE}) {
    if (room->getNeighbour(side) == nullptr) continue;
    bool across = side == NORTH_SIDE || side == SOUTH_SIDE;
    for (int i = 0; i < (across ? ROOM_COLUMNS : ROOM_ROWS); i++) {
      int row = across ? (side == NORTH_SIDE ? 0 : ROOM_ROWS - 1) : i;
      int column = across ? i : (side == WEST_SIDE ? 0 : ROOM_COLUMNS - 1);
      if (wallAt(room, row, column)) continue;
      vt::Vector cell = roomCell(row, column);
      // Coming in through this side is leaving the neighbour through its
      // opposite side.
      RoomSide leaving = side == NORTH_SIDE ? SOUTH_SIDE
                         : side == SOUTH_SIDE ? NORTH_SIDE
                         : side == WEST_SIDE  ? EAST_SIDE
                                              : WEST_SIDE;
      vt::Vector from(cell.getX(), std::round(cell.getY() * 2) / 2);
      found.push_back({side, arrivalThrough(leaving, from)});
    }
  }
  return found;
}

vt::KeyboardKey keyToward(RoomSide side) {
  switch (side) {
    case NORTH_SIDE: return vt::W;
    case SOUTH_SIDE: return vt::S;
    case WEST_SIDE: return vt::A;
    default: return vt::D;
  }
}

class Continue : public vt_test::GameShellTest {
 protected:
  Hero *hero() const {
    vt::ObjectList heroes = ofType("Hero");
    vt::ObjectListIterator it(&heroes);
    return it.isDone() ? nullptr : dynamic_cast<Hero *>(it.currentObject());
  }
  void clearWorld() {
    vt::WorldManager::getInstance().markForDelete(vt::WorldManager::getInstance().getAllObjects(true));
    frame();
  }
  // A fresh game whose hero has just come into the room by the entry.
  Hero *enter(const std::string &name, const Entry &entry) {
    (new GameStart())->start();
    frame();
    Hero *h = hero();
    Room *room = RoomGraph::getInstance().getRoom(name);
    vt::WorldManager::getInstance().markForDelete(h->getRoom()->getObjects());
    h->getRoom()->clearObjects();
    room->load();
    h->setRoom(room);
    h->setPosition(entry.place);
    h->setEntry(entry.place);
    frame();
    return h;
  }
  // Every place the hero's box fits with the room's gates gone (doors,
  // locked doors, grass) and its monsters away: every place a player could
  // reach by some means. Cubes are picked up, so they block nothing.
  std::vector<vt::Vector> reachable(Hero *h, vt::Vector from) {
    vt::WorldManager &world = vt::WorldManager::getInstance();
    vt::ObjectList all = world.getAllObjects();
    for (vt::ObjectListIterator it(&all); !it.isDone(); it.next()) {
      vt::Object *o = it.currentObject();
      if (o->getType() == "Door" || o->getType() == "Locked Door" || dynamic_cast<Grass *>(o) != nullptr ||
          dynamic_cast<Monster *>(o) != nullptr)
        world.markForDelete(o);
    }
    frame();
    auto free = [&](vt::Vector p) {
      if (sideCrossed(vt::getWorldBox(h, p)) != NO_SIDE) return false;
      vt::ObjectList found = world.getCollisions(h, p);
      for (vt::ObjectListIterator it(&found); !it.isDone(); it.next()) {
        vt::Object *o = it.currentObject();
        if (o != h && o->getSolidness() == vt::HARD && o->getType() != "Cube") return false;
      }
      return true;
    };
    std::vector<vt::Vector> places;
    std::set<std::pair<int, int>> seen;
    std::queue<vt::Vector> todo;
    todo.push(from);
    seen.insert({static_cast<int>(from.getX()), static_cast<int>(from.getY() * 2)});
    while (!todo.empty()) {
      vt::Vector p = todo.front();
      todo.pop();
      places.push_back(p);
      for (vt::Vector step : {vt::Vector(1, 0), vt::Vector(-1, 0), vt::Vector(0, 0.5f), vt::Vector(0, -0.5f)}) {
        vt::Vector q = p + step;
        std::pair<int, int> key(static_cast<int>(std::lround(q.getX())), static_cast<int>(std::lround(q.getY() * 2)));
        if (seen.count(key) || !free(q)) continue;
        seen.insert(key);
        todo.push(q);
      }
    }
    return places;
  }
};

TEST_F(Continue, ASaveAnywhereContinuesWhereTheHeroCameInAndTheWayOnIsOpen) {
  startEngine();
  RoomGraph &graph = RoomGraph::getInstance();
  graph.build("rooms/");
  int places_checked = 0;
  int ways_in = 0;
  for (const std::string &name : RoomGraph::roomNames()) {
    std::vector<Entry> ways = entries(graph.getRoom(name));
    if (name == "00") {
      // Where a game starts, and where the return key puts the hero.
      ways.push_back({NO_SIDE, vt::Vector(40, 13)});
      ways.push_back({NO_SIDE, vt::Vector(10, 15)});
    }
    ASSERT_FALSE(ways.empty()) << name;
    for (const Entry &entry : ways) {
      SCOPED_TRACE("room " + name + " entered at (" + std::to_string(entry.place.getX()) + ", " +
                   std::to_string(entry.place.getY()) + ")");
      // A save at every place the hero can reach: each continues at the entry.
      Hero *h = enter(name, entry);
      std::vector<vt::Vector> places = reachable(h, entry.place);
      EXPECT_GT(places.size(), 20u);
      int wrong = 0;
      for (vt::Vector place : places) {
        h->setPosition(place);
        SaveGame save = SaveGame::of(*h, RoomGraph::getInstance(), 0, 0);
        save.restoreHero(*h);
        if (h->getPosition() != entry.place && wrong++ < 3)
          ADD_FAILURE() << "saved at (" << place.getX() << ", " << place.getY() << "), continued at ("
                        << h->getPosition().getX() << ", " << h->getPosition().getY() << ")";
        places_checked++;
      }
      // The farthest of them saved for real, continued from the title, and
      // the hero walks out the way he came.
      h->setPosition(places.back());
      ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
      clearWorld();
      GameStart *title = new GameStart();
      ASSERT_TRUE(title->canContinue());
      ASSERT_EQ(title->continueGame(), 0);
      frame();
      Hero *continued = hero();
      ASSERT_NE(continued, nullptr);
      EXPECT_EQ(RoomGraph::getInstance().nameOf(continued->getRoom()), name);
      EXPECT_EQ(continued->getPosition(), entry.place);
      if (entry.side != NO_SIDE) {
        std::string next = RoomGraph::getInstance().nameOf(continued->getRoom()->getNeighbour(entry.side));
        for (int f = 0; f < 12 && RoomGraph::getInstance().nameOf(continued->getRoom()) == name; f++) {
          key(keyToward(entry.side), vt::KEY_DOWN);
          frame();
        }
        EXPECT_EQ(RoomGraph::getInstance().nameOf(continued->getRoom()), next) << "the way back out is shut";
      }
      ways_in++;
      clearWorld();
    }
  }
  std::printf("continue: %d saves at reachable places, %d ways in continued and walked out of\n", places_checked,
              ways_in);
}

}  // namespace
