// The edges of a room on the real rooms: the hero leaves only through an
// opening, arrives on free floor in the neighbour's opening, and never stands
// beyond the walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hero.h"
#include "ObjectListIterator.h"
#include "Room.h"
#include "RoomGraph.h"
#include "Wall.h"
#include "WorldManager.h"
#include "game_support.h"

namespace {

using game_test::cell;

const char *const ROOM_NAMES[] = {"00", "01", "02", "03", "04", "05",   "06", "07", "08", "09", "10", "11",
                                  "12", "13", "14", "15.2", "15", "16", "17", "18", "19", "20", "21", "22"};
const char *const SIDE_NAMES[] = {"north", "south", "west", "east"};
const vt::KeyboardKey TOWARDS[] = {vt::W, vt::S, vt::A, vt::D};
const RoomSide SIDES[] = {NORTH_SIDE, SOUTH_SIDE, WEST_SIDE, EAST_SIDE};

RoomSide opposite(RoomSide side) {
  switch (side) {
    case NORTH_SIDE: return SOUTH_SIDE;
    case SOUTH_SIDE: return NORTH_SIDE;
    case WEST_SIDE: return EAST_SIDE;
    default: return WEST_SIDE;
  }
}

class RoomEdgeTest : public game_test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    RoomGraph::getInstance().build("rooms/");
  }
  void TearDown() override {
    clearWorld();
    RoomGraph::getInstance().clear();
    GameWorld::TearDown();
  }

  // The cells of a room's outer wall on a side that hold no wall piece.
  static std::vector<int> openings(const Room *room, RoomSide side) {
    bool across = side == NORTH_SIDE || side == SOUTH_SIDE;
    int count = across ? ROOM_COLUMNS : ROOM_ROWS;
    std::vector<int> open;
    for (int k = 1; k < count - 1; k++) {
      vt::Vector at = across ? cell(side == NORTH_SIDE ? 0 : ROOM_ROWS - 1, k)
                             : cell(k, side == WEST_SIDE ? 0 : ROOM_COLUMNS - 1);
      bool wall = false;
      for (const WallRecord &w : room->getWalls())
        if (w.kind <= WALL_OTHER && vt::Vector(w.x, w.y) == at) wall = true;
      if (!wall) open.push_back(k);
    }
    return open;
  }

  // Where a hero coming in through that opening stands.
  static vt::Vector insideOpening(RoomSide side, int k) {
    switch (side) {
      case NORTH_SIDE: return vt::Vector(cell(0, k).getX(), 2);
      case SOUTH_SIDE: return vt::Vector(cell(0, k).getX(), 22);
      case WEST_SIDE: return cell(k, 0);
      default: return cell(k, ROOM_COLUMNS - 1);
    }
  }

  // The HARD objects the hero overlaps where it stands.
  static int hardUnder(const Hero *hero) {
    vt::ObjectList found = vt::WorldManager::getInstance().getCollisions(hero, hero->getPosition());
    int hard = 0;
    vt::ObjectListIterator li(&found);
    for (li.first(); !li.isDone(); li.next()) hard += li.currentObject()->getSolidness() == vt::HARD ? 1 : 0;
    return hard;
  }

  // Walks until the room changes or `steps` frames have passed; every place
  // on the way lies within the walls.
  void walk(Hero *hero, vt::KeyboardKey key, int steps, const std::string &what) {
    Room *start = hero->getRoom();
    for (int f = 0; f < steps && hero->getRoom() == start; f++) {
      frame();
      this->key(key, vt::KEY_DOWN);
      EXPECT_EQ(sideCrossed(vt::getWorldBox(hero)), NO_SIDE) << what << " frame " << f;
      EXPECT_EQ(hardUnder(hero), 0) << what << " frame " << f;
    }
  }
};

// Every opening of every room, walked through both ways: the hero arrives in
// the neighbour's opening on free floor, and comes back where it was.
TEST_F(RoomEdgeTest, EveryOpeningLeadsToTheNeighboursOpeningAndBack) {
  RoomGraph &graph = RoomGraph::getInstance();
  int walked = 0;
  for (const char *name : ROOM_NAMES) {
    Room *room = graph.getRoom(name);
    ASSERT_NE(room, nullptr) << name;
    for (RoomSide side : SIDES) {
      Room *next = room->getNeighbour(side);
      if (next == nullptr) continue;
      for (int k : openings(room, side)) {
        std::string what = std::string(name) + " " + SIDE_NAMES[side] + " opening " + std::to_string(k);
        vt::Vector start = insideOpening(side, k);
        Hero *hero = heroInRoom(start, room);
        walk(hero, TOWARDS[side], 12, what);
        ASSERT_EQ(hero->getRoom(), next) << what;
        EXPECT_EQ(hero->getPosition(), insideOpening(opposite(side), k)) << what;
        EXPECT_EQ(hardUnder(hero), 0) << what;
        walk(hero, TOWARDS[opposite(side)], 12, what + " back");
        EXPECT_EQ(hero->getRoom(), room) << what << " back";
        EXPECT_EQ(hero->getPosition(), start) << what << " back";
        clearWorld();
        room->clearObjects();
        next->clearObjects();
        walked++;
      }
    }
  }
  EXPECT_GE(walked, 46) << "every one of the 23 links, both ways";
}

// The walks that used to end inside a wall: out of 01 by its west opening,
// then north along the outside of the wall and west (into 15's east wall);
// the same out of 18 into 17. There is no outside any more: the first step
// out of the opening is already in the neighbour's opening, where the walls
// stop the steps north.
TEST_F(RoomEdgeTest, NoStripRunsOutsideTheWalls) {
  const char *const cases[][2] = {{"01", "15"}, {"18", "17"}};
  RoomGraph &graph = RoomGraph::getInstance();
  for (const auto &c : cases) {
    Room *from = graph.getRoom(c[0]);
    Room *to = graph.getRoom(c[1]);
    std::vector<int> rows = openings(from, WEST_SIDE);
    ASSERT_EQ(rows.size(), 1u) << c[0];
    Hero *hero = heroInRoom(cell(rows[0], 0), from);
    walk(hero, vt::A, 4, c[0]);
    ASSERT_EQ(hero->getRoom(), to) << c[0];
    EXPECT_EQ(hero->getPosition(), cell(rows[0], ROOM_COLUMNS - 1)) << c[0];
    walk(hero, vt::W, 4, std::string(c[0]) + " north");
    EXPECT_EQ(hero->getPosition(), cell(rows[0], ROOM_COLUMNS - 1)) << c[0] << ": the walls hold";
    walk(hero, vt::D, 4, std::string(c[0]) + " back east");
    EXPECT_EQ(hero->getRoom(), from) << c[0];
    walk(hero, vt::S, 4, std::string(c[0]) + " south");
    EXPECT_EQ(hero->getPosition(), cell(rows[0], 0)) << c[0] << ": the walls hold";
    clearWorld();
    from->clearObjects();
    to->clearObjects();
  }
}

// A neighbour whose opening is blocked where the hero would arrive (a wall
// piece written there by mistake): the hero stays, and the room it stands
// in stays as it was.
TEST_F(RoomEdgeTest, BlockedArrivalKeepsTheHeroAndItsRoom) {
  Room *room = makeRoom({"", "", "", "", "", "", "...........K"});
  Room *next = makeRoom({"", "", "", "", "", "", "....................................X"});
  room->setWest(next);
  next->setEast(room);
  Hero *hero = heroInRoom(cell(6, 0), room);
  frame();
  newLog();
  key(vt::A, vt::KEY_DOWN);
  EXPECT_EQ(hero->getRoom(), room);
  EXPECT_EQ(hero->getPosition(), cell(6, 0));
  frame();
  ASSERT_EQ(objects("Key").size(), 1u);
  EXPECT_TRUE(objects("Key")[0]->isActive());
  EXPECT_EQ(room->getObjects().getCount(), 1);
  EXPECT_EQ(next->getObjects().getCount(), 0);
  EXPECT_TRUE(objects("Wall").empty()) << "the neighbour's objects are gone again";
  bool warned = false;
  for (const std::string &line : newLog()) warned = warned || line.find("blocked") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
