// The map (M): the rooms seen, in their places, with what waits in them; the
// game stands still while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hero.h"
#include "Monster.h"
#include "Room.h"
#include "RoomGraph.h"
#include "Wall.h"
#include "WorldManager.h"
#include "WorldMap.h"
#include "game_support.h"

namespace {

using game_test::cell;

std::vector<std::string> textOf(const std::vector<std::vector<MapCell>> &picture) {
  std::vector<std::string> rows;
  for (const auto &row : picture) {
    std::string text;
    for (const MapCell &c : row) text.push_back(c.ch);
    rows.push_back(text);
  }
  return rows;
}

// Where `part` first shows in the picture, as (row, column); (-1, -1) if not.
std::pair<int, int> find(const std::vector<std::string> &rows, const std::string &part) {
  for (std::size_t r = 0; r < rows.size(); r++) {
    std::size_t c = rows[r].find(part);
    if (c != std::string::npos) return {static_cast<int>(r), static_cast<int>(c)};
  }
  return {-1, -1};
}

bool shows(const std::vector<std::string> &rows, const std::string &part) { return find(rows, part).first >= 0; }

class MapTest : public game_test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    RoomGraph::getInstance().build("rooms/");
  }
  void TearDown() override {
    GameWorld::TearDown();
    RoomGraph::getInstance().clear();
  }
};

TEST_F(MapTest, ShowsTheRoomsSeenInTheirPlacesWithWhatWaitsThere) {
  RoomGraph &graph = RoomGraph::getInstance();
  graph.markSeen("00");
  graph.markSeen("01");
  std::vector<std::string> map = textOf(mapPicture(graph, graph.getRoom("01"), 80, 28));
  ASSERT_EQ(map.size(), 28u);
  ASSERT_EQ(map[0].size(), 80u);
  // The hero's room carries the hero's mark and its locked door north.
  std::pair<int, int> here = find(map, "01 @L");
  std::pair<int, int> start = find(map, "00 ");
  ASSERT_GE(here.first, 0);
  ASSERT_GE(start.first, 0);
  // 00 lies south of 01, in the same column, joined by a way.
  EXPECT_GT(start.first, here.first);
  EXPECT_EQ(start.second, here.second);
  EXPECT_EQ(map[here.first + 2][here.second + 4], '|');
  // Rooms not seen are not shown; the ways to them end in a question mark.
  EXPECT_FALSE(shows(map, "02"));
  EXPECT_FALSE(shows(map, "15"));
  int marks = 0;
  for (const std::string &row : map)
    for (char c : row) marks += c == '?';
  EXPECT_EQ(marks, 3 + 1) << "02, 08 and 15 from 01, and the legend's own";

  // A chest waiting, then opened.
  graph.markSeen("07");
  map = textOf(mapPicture(graph, graph.getRoom("01"), 80, 28));
  EXPECT_TRUE(shows(map, "07 $")) << "a chest waits in 07";
  Room *room = graph.getRoom("07");
  for (ItemRecord record : room->getItems())
    if (record.kind == ITEM_CHEST) {
      record.present = false;
      ASSERT_EQ(room->restoreItemRecord(record), 0);
    }
  map = textOf(mapPicture(graph, graph.getRoom("01"), 80, 28));
  EXPECT_TRUE(shows(map, "07 *"));
  // Every room placed: all seen, every box drawn, none over another.
  for (const std::string &name : RoomGraph::roomNames()) graph.markSeen(name);
  map = textOf(mapPicture(graph, nullptr, 80, 28));
  for (const std::string &name : RoomGraph::roomNames())
    EXPECT_TRUE(shows(map, "|" + name + " ")) << name;
  // A window too small only cuts the picture.
  EXPECT_EQ(mapPicture(graph, nullptr, 10, 5).size(), 5u);
}

TEST_F(MapTest, MOpensTheMapAndTheGameStandsStillUntilMClosesIt) {
  // A monster in the hero's row charges as soon as its wait is over.
  Room *room = makeRoom({"", "", "", "", "", "", "..........................M"});
  Hero *hero = heroInRoom(vt::Vector(20, cell(6, 0).getY()), room);
  Monster *monster = nullptr;
  for (vt::Object *object : objects("Enemy")) monster = dynamic_cast<Monster *>(object);
  ASSERT_NE(monster, nullptr);
  vt::Vector monster_home = monster->getPosition();

  press(vt::M);
  frame();
  ASSERT_TRUE(hero->isMapOpen());
  EXPECT_EQ(objects("World Map").size(), 1u);
  EXPECT_FALSE(hero->isVisible());
  EXPECT_TRUE(objects("Enemy").empty()) << "out of play while the map is open";
  // Keys and clicks move nothing; time passes and nothing happens.
  for (int i = 0; i < 60; i++) {
    key(vt::D, vt::KEY_DOWN);
    frame();
  }
  EXPECT_EQ(hero->getPosition(), vt::Vector(20, cell(6, 0).getY()));
  EXPECT_EQ(monster->getPosition(), monster_home);

  press(vt::M);
  frame();
  EXPECT_FALSE(hero->isMapOpen());
  EXPECT_TRUE(hero->isVisible());
  EXPECT_TRUE(objects("World Map").empty());
  ASSERT_EQ(objects("Enemy").size(), 1u);
  frames(40);
  EXPECT_NE(monster->getPosition(), monster_home) << "back in play, it charges";
  key(vt::D, vt::KEY_DOWN);
  frame();
  EXPECT_EQ(hero->getPosition().getX(), 21);
}

}  // namespace
