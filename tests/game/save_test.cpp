// Leaving a game keeps it in a save beside the log; the title offers to
// continue it, sets aside a save that does not read back, and winning or a
// new game removes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExitDoor.h"
#include "GameStart.h"
#include "HealthDisplay.h"
#include "Hero.h"
#include "ObjectListIterator.h"
#include "Points.h"
#include "Room.h"
#include "RoomGraph.h"
#include "SaveGame.h"
#include "SharedCounts.h"
#include "WorldManager.h"
#include "shell_support.h"
#include "test_support.h"

namespace {

template <class T>
T *first(const vt::ObjectList &list) {
  vt::ObjectList copy = list;
  vt::ObjectListIterator it(&copy);
  return it.isDone() ? nullptr : dynamic_cast<T *>(it.currentObject());
}

class Save : public vt_test::GameShellTest {
 protected:
  std::string saveFile() const { return m_dir + "/vantor-save.txt"; }
  bool exists(const std::string &file) const { return std::filesystem::exists(file); }
  Hero *hero() const { return first<Hero>(ofType("Hero")); }

  // Everything goes, as when the end screen resets the world.
  void clearWorld() {
    vt::WorldManager::getInstance().markForDelete(vt::WorldManager::getInstance().getAllObjects(true));
    frame();
  }

  // The hero walks into another room as a room change does it, arriving
  // at `where`.
  void moveHeroTo(const std::string &name, vt::Vector where) {
    Hero *h = hero();
    Room *next = RoomGraph::getInstance().getRoom(name);
    vt::WorldManager::getInstance().markForDelete(h->getRoom()->getObjects());
    h->getRoom()->clearObjects();
    next->load();
    h->setRoom(next);
    h->setPosition(where);
    h->setEntry(where);
    frame();
  }

  bool logSays(const std::string &part) const {
    for (const std::string &message : logMessages())
      if (message.find(part) != std::string::npos) return true;
    return false;
  }
};

struct RecordState {
  bool present;
  bool latched;
  float x;
  float y;
  bool operator==(const RecordState &o) const {
    return present == o.present && latched == o.latched && x == o.x && y == o.y;
  }
};

std::vector<RecordState> allRecords() {
  std::vector<RecordState> states;
  for (const std::string &name : RoomGraph::roomNames())
    for (const ItemRecord &r : RoomGraph::getInstance().getRoom(name)->getItems())
      states.push_back({r.present, r.latched, r.x, r.y});
  return states;
}

TEST_F(Save, AGameLeftInARoomContinuesThereWithItsOrbsAndRoomsAsTheyWere) {
  startEngine();
  GameStart *title = new GameStart();
  EXPECT_FALSE(title->canContinue());
  title->start();
  frame();

  // A game under way: records changed in several rooms, four chests opened
  // and two keys taken, counts to match, a power-up, the hero in room 01.
  RoomGraph &graph = RoomGraph::getInstance();
  int changed = 0;
  int chests = 0;
  int keys = 0;
  for (const std::string &name : RoomGraph::roomNames()) {
    Room *room = graph.getRoom(name);
    for (ItemRecord record : room->getItems()) {
      if (record.kind == ITEM_BUTTON && !record.latched) record.latched = true;
      // A cube moved a little: off its cell, and into no wall beside it.
      else if (record.kind == ITEM_CUBE) record.y += 0.25f;
      else if (record.kind == ITEM_CHEST && chests < 4) record.present = false, chests++;
      else if (record.kind == ITEM_KEY && keys < 2) record.present = false, keys++;
      else continue;
      ASSERT_EQ(room->restoreItemRecord(record), 0);
      changed++;
    }
  }
  ASSERT_GT(changed, 5);
  ASSERT_EQ(chests, 4);
  ASSERT_EQ(keys, 2);
  vt::ObjectList views = vt::WorldManager::getInstance().getAllObjects(true);
  for (vt::ObjectListIterator it(&views); !it.isDone(); it.next()) {
    if (auto *keys = dynamic_cast<Points *>(it.currentObject())) keys->setValue(2);
    if (auto *orbs = dynamic_cast<HealthDisplay *>(it.currentObject())) orbs->setValue(3);
  }
  hero()->setPowerUps(true, false);
  // In through the south opening, then on into the hall.
  moveHeroTo("01", vt::Vector(40, 22));
  hero()->setPosition(vt::Vector(30, 8.5f));
  EXPECT_EQ(shared_orb_count, 3);
  // An orb taken in the very last step: the display has it, the shared
  // count would follow only at the next step.
  vt::ObjectList displays = vt::WorldManager::getInstance().getAllObjects(true);
  for (vt::ObjectListIterator it(&displays); !it.isDone(); it.next())
    if (auto *orbs = dynamic_cast<HealthDisplay *>(it.currentObject())) orbs->setValue(4);
  std::vector<RecordState> before = allRecords();

  // Left (Escape, a closed window or a stop signal all end the loop so).
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  ASSERT_TRUE(exists(saveFile()));
  EXPECT_FALSE(exists(saveFile() + ".tmp"));
  EXPECT_TRUE(logSays("game saved in room 01"));
  clearWorld();
  shared_orb_count = shared_key_count = 0;

  GameStart *again = new GameStart();
  ASSERT_TRUE(again->canContinue());
  vt_test::GameShellTest::key(vt::C, vt::KEY_PRESSED);
  frame();
  Hero *continued = hero();
  ASSERT_NE(continued, nullptr);
  EXPECT_FALSE(again->isActive());
  EXPECT_EQ(graph.nameOf(continued->getRoom()), "01");
  EXPECT_EQ(continued->getPosition(), vt::Vector(40, 22)) << "where he came in";
  EXPECT_EQ(continued->getEntry(), vt::Vector(40, 22));
  EXPECT_TRUE(continued->hasPortalGun());
  EXPECT_FALSE(continued->hasSword());
  EXPECT_EQ(shared_orb_count, 4);
  EXPECT_EQ(shared_key_count, 2);
  EXPECT_TRUE(allRecords() == before);
  // The map knows the rooms seen before the game was left.
  EXPECT_EQ(graph.seenNames(), (std::vector<std::string>{"00", "01"}));
  // The start room is still the first one, for the return key.
  EXPECT_EQ(graph.nameOf(continued->getStartRoom()), "00");

  // A new game from the title starts afresh and removes the save.
  clearWorld();
  GameStart *third = new GameStart();
  ASSERT_TRUE(third->canContinue());
  vt_test::GameShellTest::key(vt::P, vt::KEY_PRESSED);
  EXPECT_FALSE(exists(saveFile()));
  EXPECT_EQ(graph.nameOf(hero()->getRoom()), "00");
  EXPECT_EQ(shared_orb_count, 0);
  EXPECT_EQ(graph.seenNames(), std::vector<std::string>{"00"});
}

// Games saved before the map knew the rooms seen still continue: the map
// starts from the room continued in.
TEST_F(Save, ASaveWithoutTheRoomsSeenStillContinues) {
  startEngine();
  GameStart *title = new GameStart();
  title->start();
  frame();
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  std::string text = vt_test::readFile(saveFile());
  ASSERT_NE(text.find("seen:1,room:00,\n"), std::string::npos);
  text.erase(text.find("seen:1,room:00,\n"), std::string("seen:1,room:00,\n").size());
  vt_test::writeFile(saveFile(), text);
  clearWorld();
  GameStart *again = new GameStart();
  ASSERT_TRUE(again->canContinue());
  ASSERT_EQ(again->continueGame(), 0);
  EXPECT_EQ(RoomGraph::getInstance().seenNames(), std::vector<std::string>{"00"});
}

TEST_F(Save, ASaveThatDoesNotReadBackIsSetAsideAndOnlyANewGameIsOffered) {
  startEngine();
  // A good save to damage in several ways.
  GameStart *title = new GameStart();
  title->start();
  frame();
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  std::string good = vt_test::readFile(saveFile());
  clearWorld();
  std::size_t hero_line = good.find("hero:");
  std::size_t end_line = good.find("end:1,");
  ASSERT_NE(hero_line, std::string::npos);
  ASSERT_NE(end_line, std::string::npos);
  std::string item_line = good.substr(good.find("item:"), good.find('\n', good.find("item:")) - good.find("item:"));
  std::size_t cube = good.rfind("item:", good.find("kind:7,"));
  std::string cube_line = good.substr(cube, good.find('\n', cube) - cube);
  // The save with one text replaced by another.
  auto with = [&good](const std::string &from, const std::string &to) {
    std::string text = good;
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  auto moved = [&](const std::string &line, const std::string &x, const std::string &y) {
    std::string changed = line.substr(0, line.find(",x:")) + ",x:" + x + ",y:" + y + ",";
    return with(line, changed);
  };

  const struct {
    std::string text;
    std::string says;
  } damaged[] = {
      {good.substr(0, end_line), "cut short"},
      {good.substr(0, good.size() / 2), "line"},
      {"", "empty"},
      {"\x01\x02 garbage\n", "not a save of this game"},
      {good.substr(0, hero_line) + good.substr(good.find('\n', hero_line) + 1), "no hero"},
      {good + "item:1,room:99,index:0,kind:0,present:true,latched:false,x:1,y:1,\n", "text after the end"},
      {good.substr(0, end_line) + "item:1,room:99,index:0,kind:0,present:true,latched:false,x:1,y:1,\nend:1,\n",
       "no room '99'"},
      {good.substr(0, end_line) + item_line.substr(0, item_line.find("present:")) + "\nend:1,\n", "an item needs"},
      // Values no game reaches: more orbs than sockets, orbs without the
      // chests, keys the rooms never gave, a hero or a cube beyond the walls.
      {with("orbs:0,", "orbs:6,"), "orbs 6: a game holds 0 to 5"},
      {with("orbs:0,", "orbs:1000000,"), "orbs 1000000: a game holds 0 to 5"},
      {with("orbs:0,", "orbs:3,"), "orbs 3, but 0 chests opened"},
      {with("keys:0,", "keys:1000000,"), "keys 1000000, but the rooms gave at most 0"},
      {with("keys:0,", "keys:-1,"), "keys -1"},
      {with("sword:", "colour:red,sword:"), "unknown text 'colour' in the hero record"},
      {with(good.substr(hero_line, good.find("keys:", hero_line) - hero_line),
            "hero:1,room:00,pos-x:-100,pos-y:-50,"),
       "the hero at (-100, -50) stands outside the room's walls"},
      {with(good.substr(hero_line, good.find("keys:", hero_line) - hero_line), "hero:1,room:00,pos-x:3e38,pos-y:12,"),
       "the hero at (3.00000001e+38, 12) stands outside"},
      {moved(cube_line, "-3e38", "3e38"), "lies outside the walls of room"},
      {with("hero:1,", "hero:1,hero:1,"), "'hero' given twice"},
      {with("end:1,", "end:1,note:x,"), "unknown text 'note' in the end record"},
      {with("end:1,", "end:1,extra"), "unknown text 'end:1,extra'"},
      {with("end:1,", item_line + "\nend:1,"), "a second record of item"},
      {with("end:1,", "seen:1,room:99,\nend:1,"), "no room '99'"},
      {with("end:1,", "seen:1,room:00,\nend:1,"), "room 00 seen twice"},
      {with("end:1,", "seen:1,room:01,x:2,\nend:1,"), "unknown text 'x' in the seen record"},
      {with("end:1,", "end:1,\n" + std::string(2 * 1024 * 1024, '\n')), "longer than 1048576 bytes"},
  };
  for (const auto &d : damaged) {
    vt_test::writeFile(saveFile(), d.text);
    std::filesystem::remove(saveFile() + ".damaged");
    GameStart *offered = new GameStart();
    EXPECT_FALSE(offered->canContinue()) << d.text;
    EXPECT_EQ(offered->continueGame(), -1);
    EXPECT_FALSE(exists(saveFile())) << d.says;
    EXPECT_EQ(vt_test::readFile(saveFile() + ".damaged"), d.text);
    EXPECT_TRUE(logSays("does not read back")) << d.says;
    EXPECT_TRUE(logSays(d.says)) << d.says;
    // The game still starts.
    vt_test::GameShellTest::key(vt::P, vt::KEY_PRESSED);
    frame();
    EXPECT_NE(hero(), nullptr) << d.says;
    clearWorld();
  }
}

// A save made before a room was laid out anew: records of items the room no
// longer has (or has as another kind) are dropped, a cube left where a wall
// stands now goes back to its place, and the game still continues.
TEST_F(Save, ASaveMadeOnAnOlderLayoutOfARoomStillContinues) {
  startEngine();
  (new GameStart())->start();
  frame();
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  std::string text = vt_test::readFile(saveFile());
  clearWorld();
  RoomGraph &graph = RoomGraph::getInstance();
  graph.build("rooms/");
  std::vector<RecordState> as_built = allRecords();
  std::size_t cube = text.rfind("item:", text.find("kind:7,"));
  ASSERT_NE(cube, std::string::npos);
  std::string cube_line = text.substr(cube, text.find('\n', cube) - cube);
  std::string room = cube_line.substr(cube_line.find("room:") + 5);
  room = room.substr(0, room.find(','));
  // The cube put down on the room's first wall cell.
  const WallRecord &wall = graph.getRoom(room)->getWalls().front();
  std::string moved = cube_line.substr(0, cube_line.find(",x:")) + ",x:" + std::to_string(wall.x) +
                      ",y:" + std::to_string(wall.y) + ",";
  text.replace(cube, cube_line.size(), moved);
  // An item the room no longer has, and one whose number is now another kind.
  std::size_t key = text.rfind("item:", text.find("kind:0,"));
  ASSERT_NE(key, std::string::npos);
  text.replace(text.find("kind:0,", key), 7, "kind:11,");
  text.replace(text.find("end:1,"), 6,
               "item:1,room:00,index:9999,kind:0,present:false,latched:false,x:1,y:1,\nend:1,");
  vt_test::writeFile(saveFile(), text);

  SaveGame save;
  std::string error;
  ASSERT_EQ(save.read(saveFile(), error), 0) << error;
  EXPECT_TRUE(logSays("room 00 has no item 9999 of kind 0 now; that record is dropped"));
  EXPECT_TRUE(logSays("of kind 11 now; that record is dropped"));
  EXPECT_TRUE(logSays("lies in a wall of room " + room + " now; it goes back to its place"));
  save.restoreRooms(graph);
  EXPECT_TRUE(allRecords() == as_built);
  GameStart *title = new GameStart();
  ASSERT_TRUE(title->canContinue());
  ASSERT_EQ(title->continueGame(), 0);
  frame();
  EXPECT_NE(hero(), nullptr);
}

TEST_F(Save, ItemsThatNeverMoveComeBackWhereTheirRoomHasThem) {
  startEngine();
  (new GameStart())->start();
  frame();
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  std::string text = vt_test::readFile(saveFile());
  clearWorld();
  // A key (kind 0) said to lie far away.
  std::size_t key = text.rfind("item:", text.find("kind:0,"));
  ASSERT_NE(key, std::string::npos);
  std::size_t x = text.find(",x:", key);
  text.replace(x, text.find('\n', x) - x, ",x:-3e38,y:3e38,");
  vt_test::writeFile(saveFile(), text);
  SaveGame save;
  std::string error;
  ASSERT_EQ(save.read(saveFile(), error), 0) << error;
  RoomGraph &graph = RoomGraph::getInstance();
  graph.build("rooms/");
  std::vector<RecordState> before = allRecords();
  save.restoreRooms(graph);
  EXPECT_TRUE(allRecords() == before);
}

TEST_F(Save, ASaveThatCannotBeWrittenKeepsTheOldOneAndSaysWhy) {
  startEngine();
  (new GameStart())->start();
  frame();
  vt_test::writeFile(saveFile(), "the old save\n");
  // The temporary file cannot be made (even by a superuser): a folder holds
  // its name.
  std::filesystem::create_directory(saveFile() + ".tmp");
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveGame::keepGameInProgress(), -1);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(vt_test::readFile(saveFile()), "the old save\n");
  EXPECT_EQ(said, "vantor: the game could not be saved (cannot create '" + saveFile() +
                      ".tmp': Is a directory); the last save is kept.\n");
  EXPECT_TRUE(logSays("Cannot write the save '" + saveFile() + "': cannot create"));
}

TEST_F(Save, WinningRemovesTheSave) {
  startEngine();
  GameStart *title = new GameStart();
  title->start();
  frame();
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  ASSERT_TRUE(exists(saveFile()));
  shared_orb_count = 5;
  ExitDoor *door = new ExitDoor(vt::Vector(10, 10), 0, nullptr);
  door->activate();
  EXPECT_TRUE(door->isOpening());
  EXPECT_FALSE(exists(saveFile()));
  // A won hero leaves nothing to continue.
  frame();
  ASSERT_EQ(SaveGame::keepGameInProgress(), 0);
  EXPECT_FALSE(exists(saveFile()));
}

}  // namespace
